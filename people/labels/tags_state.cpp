/*
 * Builds one round id for names that share a key.
 */
#include "people/labels/tags_state.h"

#include "people/model/member_tag.h"

namespace plimsy::TagRoundID {

std::string tag(std::string_view name) {
    return "tag:" + MemberTag::key(name);
}

}  // namespace plimsy::TagRoundID
