/*
 * Settles the pins of a group chat when it is built, counts its people, decides a member's
 * standing and ties the fields to their JSON keys. The pin rules run only in the long constructor;
 * the form names the fields themselves, so stored pins come back without being worked out again.
 */
#include "people/headstart/group_thread.h"

#include <utility>

#include "people/base/json_coding.h"
#include "people/sync/record_form.h"

namespace plimsy {

// The parameters hide the fields of the same name in the initializers, so pinnedOnMac takes the
// Mac pin passed in, not the effective pin. A Mac pin with a phone unpin gives pinned false,
// pinnedOnMac true and unpinnedOnPhone true; adding a phone pin gives pinned true and
// unpinnedOnPhone false.
GroupThread::GroupThread(std::string id, std::optional<std::string> name, std::vector<CrewMember> members,
                         std::int64_t notInContacts, std::int64_t hidden, std::vector<CrewMember> alsoNamed,
                         std::optional<Date> lastAt, std::int64_t msgs90d, bool pinned, bool pinnedOnPhone,
                         bool unpinnedOnPhone)
    : id(std::move(id)),
      name(std::move(name)),
      members(std::move(members)),
      notInContacts(notInContacts),
      hidden(hidden),
      alsoNamed(std::move(alsoNamed)),
      lastAt(lastAt),
      msgs90d(msgs90d),
      pinned(pinnedOnPhone || (pinned && !unpinnedOnPhone)),
      pinnedOnMac(pinned),
      pinnedOnPhone(pinnedOnPhone),
      unpinnedOnPhone(!pinnedOnPhone && unpinnedOnPhone) {}

std::vector<std::string> GroupThread::memberIDs() const {
    std::vector<std::string> ids;
    ids.reserve(members.size());
    for (const auto& member : members) ids.push_back(member.personID);
    return ids;
}

std::int64_t GroupThread::peopleCount() const {
    // Three members, two alsoNamed, four notInContacts and one hidden make 10.
    return static_cast<std::int64_t>(members.size() + alsoNamed.size()) + notInContacts + hidden;
}

GroupThread::Standing GroupThread::standing(std::optional<ExclusionReason> excluded, PersonFlags flags) {
    if (!excluded) {
        const bool real = !(flags & PersonFlags{PersonFlags::remembered, PersonFlags::doNotContact,
                                                PersonFlags::markedAsMe})
                               .isEmpty();
        return real ? Standing::realPerson : Standing::shown;
    }
    // The flags play no part once there is an exclusion.
    return *excluded == ExclusionReason::selfHandle ? Standing::realPerson : Standing::notAPerson;
}

namespace {

using namespace recordform;

// A field left out here would be neither written nor read, though operator== would still compare
// it.
const Form<GroupThread> groupThreadForm{
    {"id", &GroupThread::id, text},
    {"name", &GroupThread::name, text},
    {"members", &GroupThread::members, list<coded<CrewMember>>},
    {"notInContacts", &GroupThread::notInContacts, integer},
    {"hidden", &GroupThread::hidden, integer},
    {"alsoNamed", &GroupThread::alsoNamed, list<coded<CrewMember>>},
    {"lastAt", &GroupThread::lastAt, isoDate},
    {"msgs90d", &GroupThread::msgs90d, integer},
    {"pinned", &GroupThread::pinned, flag},
    {"pinnedOnMac", &GroupThread::pinnedOnMac, flag},
    {"pinnedOnPhone", &GroupThread::pinnedOnPhone, flag},
    {"unpinnedOnPhone", &GroupThread::unpinnedOnPhone, flag},
};

}  // namespace

PLIMSY_RECORD_JSON(GroupThread, groupThreadForm)

}  // namespace plimsy
