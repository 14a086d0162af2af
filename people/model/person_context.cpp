/*
 * Maps a stored context line to its JSON fields and looks up one person's line in the full map
 * from the repository.
 */
#include "people/model/person_context.h"

#include "people/base/json_coding.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

const recordform::Form<PersonContext> contextForm{
    {"text", &PersonContext::text, recordform::text},
    {"setAt", &PersonContext::setAt, recordform::isoDate},
};

}  // namespace

PLIMSY_RECORD_JSON(PersonContext, contextForm)

std::optional<std::string> ContextRepository::context(const std::string& personID) {
    // The map is held in a local so that the iterator stays valid until the text is copied out.
    auto all = contexts();
    auto found = all.find(personID);
    if (found == all.end()) return std::nullopt;
    return found->second.text;
}

}  // namespace plimsy
