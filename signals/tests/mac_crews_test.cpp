/*
 * Checks how crews held in a sync mirror become the rows of two lists: the Crews page, with member
 * names, and the crew editor's choices, with bare counts. Most tests build a SyncMirror by hand
 * and pass it straight to the static list functions. The last one goes through a MacSyncHost, so
 * the same data has to survive saving and loading under real pairing secrets. Members are held as
 * salted keys, so a name from the Mac's books can meet a member when both were keyed with the same
 * salt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

namespace mac_crews_test {

using Texts = std::vector<std::string>;

// Shared by key() and the list calls. A test that lists with another salt can no longer match the
// Mac's handles to members.
const std::string salt(64, 'a');
const Date t0 = Date::since1970(1'800'000'000.0);

std::string key(const std::string& handle) {
    return HandleKey::key(salt, handle);
}

// The others count stands for members without a key here. It adds to the people total but can't be
// named, and leaving it out counts as zero.
SyncCrew crew(const std::string& id, const std::string& name, Texts members,
              std::optional<std::int64_t> others = std::nullopt, std::optional<bool> smart = std::nullopt) {
    return SyncCrew(id, name, std::move(members), t0, SyncDevice::phone, others, smart);
}

// The id goes into both the record and the map key, because the constructor isn't given one and
// the two must agree.
void addName(SyncMirror& mirror, const std::string& id, Texts keys, const std::string& firstName) {
    SyncName name(std::move(keys), firstName, std::nullopt, t0, SyncDevice::phone);
    name.id = id;
    mirror.names[id] = name;
}

// These names are filed under the plain handle, not the salted key, so the code under test has to
// do the keying itself.
MacLocalNames localNames(const std::vector<std::pair<std::string, std::string>>& pairs) {
    MacLocalNames names;
    for (const auto& [handle, name] : pairs) names.byHandle[handle] = name;
    return names;
}

TEST(MacPlimsyCrews, NamesMembersFromThePhoneThenFromTheMacsBooks) {
    SyncMirror mirror("epoch");
    // Three listed members and two more the phone only counts.
    mirror.crews["c1"] = crew("c1", "Climbing", {key("5550001111"), key("5550002222"), key("5550003333")}, 2);
    addName(mirror, "p1", {key("5550001111")}, "Ana");
    addName(mirror, "p3", {key("5550003333")}, "");               // an empty first name names nobody
    MacLocalNames local = localNames({{"5550001111", "Annabel"},  // the phone's name wins
                                      {"5550002222", "Bo"},
                                      {"5559999999", "Stranger"}});

    auto list = MacPlimsyCrews::list(mirror, salt, local, "en_US");
    ASSERT_EQ(list.size(), 1u);
    // Three keys plus two others make 5 people. Ana comes from the phone and Bo from the Mac,
    // which leaves 5 - 2 = 3 unnamed. Stranger belongs to no member and is ignored.
    EXPECT_EQ(list[0], (MacPlimsyCrew{"c1", "Climbing", 5, {"Ana", "Bo"}, 3}));

    // Not paired (no salt) or no mirror: nothing to list.
    EXPECT_TRUE(MacPlimsyCrews::list(mirror, std::nullopt, local).empty());
    EXPECT_TRUE(MacPlimsyCrews::list(std::nullopt, salt, local).empty());
    // Keys made under another salt do not meet the phone's members.
    auto foreign = MacPlimsyCrews::list(mirror, std::string(64, 'b'), local, "en_US");
    ASSERT_EQ(foreign.size(), 1u);
    // Ana stays because the phone's names are already stored under the members' keys. Bo is lost
    // because his handle is now keyed with the other salt, so 5 - 1 = 4 are unnamed.
    EXPECT_EQ(foreign[0].names, Texts{"Ana"});
    EXPECT_EQ(foreign[0].unnamed, 4);
}

TEST(MacPlimsyCrews, OrderOfCrewsAndNames) {
    SyncMirror mirror("epoch");
    Texts members = {"k1", "k2", "k3", "k4", "k1"};  // a repeated key is named once
    mirror.crews["c"] = crew("c", "beta", members);
    mirror.crews["b"] = crew("b", "Alpha", {"k1"});
    mirror.crews["a"] = crew("a", "alpha", {});
    addName(mirror, "p1", {"k1"}, "Anna 10");
    addName(mirror, "p2", {"k2"}, "bea");
    addName(mirror, "p3", {"k3"}, "Anna 2");
    addName(mirror, "p4", {"k4"}, "Ben");

    auto list = MacPlimsyCrews::list(mirror, salt, MacLocalNames::empty(), "en_US");
    ASSERT_EQ(list.size(), 3u);
    // "alpha" and "Alpha" tie when case is ignored, so the id decides and a comes before b.
    EXPECT_EQ(list[0].id, "a");
    EXPECT_EQ(list[1].id, "b");
    EXPECT_EQ(list[2].id, "c");
    // Digits compare as numbers, so 2 comes before 10, and case is ignored, so bea comes before
    // Ben.
    EXPECT_EQ(list[2].names, (Texts{"Anna 2", "Anna 10", "bea", "Ben"}));
    // The total counts list entries, so the repeated k1 counts twice: 5 entries less 4 names
    // leaves 1 unnamed.
    EXPECT_EQ(list[2].people, 5);
    EXPECT_EQ(list[2].unnamed, 1);
    EXPECT_EQ(list[0], (MacPlimsyCrew{"a", "alpha", 0, {}, 0}));
}

TEST(MacCrewChoice, ListCountsOthersAndSortsByNameThenId) {
    std::map<std::string, SyncCrew> crews;
    crews["c"] = crew("c", "beta", {"k1", "k2"}, 3, true);
    crews["b"] = crew("b", "Alpha", {"k1"});
    crews["a"] = crew("a", "alpha", {});
    // The count is keys plus others, here 2 + 3 = 5 for beta. A smart flag that was not given
    // reads as false.
    EXPECT_EQ(MacCrewChoice::list(crews, "en_US"), (std::vector<MacCrewChoice>{
                                                       {"a", "alpha", 0, false},
                                                       {"b", "Alpha", 1, false},
                                                       {"c", "beta", 5, true},
                                                   }));
    EXPECT_TRUE(MacCrewChoice::list({}).empty());
}

TEST(MacSyncHostCrews, ListsFromTheStoredMirrorAndSalt) {
    plimsy::testing::ScratchDir dir;
    auto store = std::make_shared<MemorySyncSecretsStore>();
    MacSyncHost host(
        dir / "state", store, [] { return MacSources{}; }, dir / "work",
        ThreadPinStore(dir / "thread-pins.json"), [] { return t0; },
        [] { return FullDiskAccess::State::granted; });
    MacLocalNames local = localNames({{"5550002222", "Bo"}});
    EXPECT_TRUE(host.plimsyCrews(local).empty());
    EXPECT_TRUE(host.macCrewChoices().empty());

    // Pairing creates the salt, so the member key below must be made with secrets.handleSalt and
    // not with this file's own salt.
    SyncSecrets secrets = host.completePairing(t0, 4);
    {
        // Load, change and save run under one lock, and the braces release it before the listing
        // calls that follow.
        IoMutexLock guard(host.lock());
        SyncMirror mirror = *host.loadMirror(secrets);
        mirror.crews["c1"] =
            crew("c1", "Climbing", {HandleKey::key(secrets.handleSalt, "5550002222"), "unknown-key"}, 1);
        mirror.macNewCrews = std::map<std::string, std::string>{{"mac:9", "Book club"}};
        ASSERT_TRUE(host.saveMirror(mirror, secrets));
    }

    // The Crews page lists the phone's crews; the crew editor also offers the Mac's new crew.
    EXPECT_EQ(host.plimsyCrews(local), (std::vector<MacPlimsyCrew>{{"c1", "Climbing", 3, {"Bo"}, 2}}));
    EXPECT_EQ(host.macCrewChoices(), (std::vector<MacCrewChoice>{
                                         {"mac:9", "Book club", 0, false},
                                         {"c1", "Climbing", 3, false},
                                     }));

    host.unpair();
    // The local names are still passed in, so the empty list comes from the pairing being gone.
    EXPECT_TRUE(host.plimsyCrews(local).empty());
    EXPECT_TRUE(host.macCrewChoices().empty());
}

}  // namespace mac_crews_test
