/*
 * Checks crew ordering, derived values, raw-name parsing, the drift test and the JSON form of
 * crews, sends and drifts. The tests build crews through one helper with fixed members and dates,
 * so two crews made from the same arguments compare equal. A test can then change a single field
 * and see whether equality, a derived value or the JSON notices it.
 */
#include "people/repository/crew.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace repository_crew_test {

// The contact identifier is derived from the id, so "p1" becomes "fake-p1", the value the Json
// test looks up under contactIdentifier.
CrewMember member(const std::string& id) {
    return {id, "fake-" + id, "Person " + id, "Person", false};
}

Crew crew(const std::string& id, bool starred) {
    Crew out;
    out.id = id;
    out.name = "Crew " + id;
    // Because "p1" appears twice, memberIDs() has to return p1, p2, p1, with repeats and order
    // kept.
    out.members = {member("p1"), member("p2"), member("p1")};
    out.createdAt = Date::since1970(1700000000);
    out.starred = starred;
    return out;
}

std::vector<std::string> ids(const std::vector<Crew>& crews) {
    std::vector<std::string> out;
    for (const Crew& c : crews) out.push_back(c.id);
    return out;
}

TEST(CrewTest, StarredFirstKeepsEachGroupsOrder) {
    EXPECT_TRUE(CrewOrdering::starredFirst({}).empty());
    std::vector<Crew> mixed{crew("A", true), crew("b", false), crew("C", true), crew("d", false)};
    // Starred crews move to the front and neither group is reordered: A, b, C, d becomes A, C, b,
    // d.
    EXPECT_EQ(ids(CrewOrdering::starredFirst(mixed)), (std::vector<std::string>{"A", "C", "b", "d"}));
    std::vector<Crew> none{crew("b", false), crew("d", false)};
    EXPECT_EQ(CrewOrdering::starredFirst(none), none);
}

TEST(CrewTest, DerivedValuesAndKinds) {
    Crew automatic = crew("a", false);
    automatic.kind = CrewKind::automatic;
    automatic.showInShareSheet = true;
    // The share sheet flag is already true here, so the automatic kind alone blocks donation;
    // switching to smart flips the answer.
    EXPECT_FALSE(automatic.isDonated());
    automatic.kind = CrewKind::smart;
    EXPECT_TRUE(automatic.isDonated());
    EXPECT_EQ(automatic.memberIDs(), (std::vector<std::string>{"p1", "p2", "p1"}));
    EXPECT_FALSE(isSaved(CrewKind::automatic));
    EXPECT_TRUE(isSaved(CrewKind::handPicked) && isSaved(CrewKind::smart));
    EXPECT_EQ(crewKindFromRaw("hand_picked"), CrewKind::handPicked);
    // Only the stored raw spelling parses. The enumerator's own name and a differently cased
    // variant both give nullopt.
    EXPECT_EQ(crewKindFromRaw("handPicked"), std::nullopt);
    EXPECT_EQ(crewKindFromRaw("Hand_Picked"), std::nullopt);
    EXPECT_EQ(crewChangeKindFromRaw("deleted"), CrewChange::Kind::deleted);
    // Ids in the third list alone do not count as drift, while one member in the first list is
    // enough.
    EXPECT_FALSE((CrewDrift{{}, {}, {"p1", "p2"}, Date{}}).isDrifted());
    EXPECT_TRUE((CrewDrift{{member("p3")}, {}, {}, Date{}}).isDrifted());
    Crew other = crew("a", false);
    other.autoName = "Ann & Bo";
    EXPECT_FALSE(other == crew("a", false));
}

TEST(CrewTest, Json) {
    Crew plain = crew("c1", true);
    json::Json written = plain;
    // Unset optional fields are left out of the object, not written as null.
    for (const char* key : {"filter", "whatsAppLink", "lastSentAt"})
        EXPECT_FALSE(written.contains(key)) << key;
    EXPECT_EQ(written["members"][0]["contactIdentifier"], "fake-p1");
    EXPECT_EQ(written.get<Crew>(), plain);
    // On reading, an explicit null means the same as a missing key.
    written["filter"] = nullptr;
    EXPECT_EQ(written.get<Crew>(), plain);

    Crew smart = plain;
    smart.kind = CrewKind::smart;
    smart.filter = PeopleFilter{{Layer::friend_}, {}, {}};
    smart.whatsAppLink = "https://chat.whatsapp.com/abc";
    smart.lastSentAt = Date::since1970(1700000100.25);
    EXPECT_EQ(json::Json(smart)["kind"], "smart");
    EXPECT_EQ(json::Json(smart).get<Crew>(), smart);
    // These keys have no fallback on reading, so dropping any one of them makes the whole crew
    // unreadable.
    for (const char* key : {"starred", "missingCount", "nameIsAuto", "autoName", "showInShareSheet"}) {
        json::Json without = plain;
        without.erase(key);
        EXPECT_THROW(without.get<Crew>(), json::JsonError) << key;
    }

    Send send{"s1", std::nullopt, Date::since1970(1700000000), PayloadKind::link, 3, true};
    json::Json sendJson = send;
    EXPECT_FALSE(sendJson.contains("crewID"));
    EXPECT_EQ(sendJson.get<Send>(), send);
    // An unknown payload kind is refused; it is not mapped to a default.
    sendJson["payloadKind"] = "gif";
    EXPECT_THROW(sendJson.get<Send>(), json::JsonError);

    CrewDrift drift{{member("p3")}, {member("p1")}, {"p1", "p2"}, Date::since1970(1700000000)};
    EXPECT_EQ(json::Json(drift).get<CrewDrift>(), drift);
}

}  // namespace repository_crew_test
}  // namespace plimsy
