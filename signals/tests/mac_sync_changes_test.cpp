/*
 * Checks how many differences between two snapshots of placements are credited to the iPhone. The
 * helpers build placements, index them by id into a before and an after map, and build the Mac
 * changes still waiting to be sent. MacSyncLastChanges::fromIPhoneCount then gets all three, and
 * the table fixes which differences a waiting change accounts for.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "signals/synchost/mac_sync_status.h"

using namespace plimsy;

namespace mac_sync_changes_test {

using Placements = std::map<std::string, SyncPlacement>;
using Keys = std::vector<std::string>;

// One shared moment, so that action times differ only where a case shifts them on purpose.
const Date t0 = Date::since1970(1'800'000'000.0);

// The id joins person and layer and leaves out ring, pull and keys. Moving ann to another ring
// therefore keeps her id, and the two snapshots show one changed entry instead of a removal and an
// addition.
SyncPlacement placement(const std::string& person, Layer layer, Ring ring, std::optional<Pull> pull,
                        Keys keys = {}, Date acted = t0) {
    // Empty keys stand for the usual case of a person known by one key, the person's own name.
    if (keys.empty()) keys = {person};
    SyncPlacement p(keys, layer, ring, pull, acted, SyncDevice::phone);
    p.id = person + "|" + std::string(rawValue(layer));
    return p;
}

// Keyed by id, so a later placement with the same person and layer would replace an earlier one in
// the list.
Placements of(const std::vector<SyncPlacement>& list) {
    Placements map;
    for (const auto& p : list) map[p.id] = p;
    return map;
}

// A waiting Mac change: a placement, or a removal without one.
SyncMacChange waiting(std::int64_t seq, Keys keys, Layer layer, std::optional<SyncPlacement> placed) {
    // The id is made from the first key, so keys must not be empty: front() on an empty vector is
    // undefined.
    return SyncMacChange{seq, keys.front() + "|" + std::string(rawValue(layer)), keys, layer, placed, t0};
}

// A difference is an entry added, removed, or changed in ring or pull. It is left out of the count
// when a waiting Mac change has the same layer, shares a key and leads to the same result, since
// the Mac itself then made it.
TEST(MacSyncLastChanges, FromIPhoneCountsOnlyChangesNoWaitingMacChangeExplains) {
    const auto ann = placement("ann", Layer::friend_, Ring::inner, Pull::hold);
    const auto annThird = placement("ann", Layer::friend_, Ring::third, Pull::hold);
    // Acted a minute before annThird but equal in ring and pull. It still explains the change,
    // which shows that action times play no part in the match.
    const auto annMac = placement("ann", Layer::friend_, Ring::third, Pull::hold, {}, t0.adding(-60));
    const auto annMacLeanIn = placement("ann", Layer::friend_, Ring::third, Pull::leanIn);
    // Same ring and pull as annThird in another layer, so only the layer can stop it from
    // matching.
    const auto annFamilyThird = placement("ann", Layer::family, Ring::third, Pull::hold);
    const auto bob = placement("bob", Layer::business, Ring::second, std::nullopt);
    // These two have no pull, to check that two absent values count as equal.
    const auto prov = placement("pat", Layer::providers, Ring::outer, std::nullopt);
    const auto provFourth = placement("pat", Layer::providers, Ring::fourth, std::nullopt);

    struct Case {
        const char* what;
        Placements before, after;
        std::vector<SyncMacChange> macWaiting;
        std::int64_t expected;
    };
    // Swapping ann for bob counts 2, one entry gone and one new. In the case with several keys the
    // waiting change's id begins with "ann2" while the placement's begins with "ann", so the
    // shared key must make the match, not the id. A waiting removal explains only a missing entry,
    // and a waiting placing only a present one; crossed over, each leaves the count at 1.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {}, 0},
        {"ring changed on the phone", of({ann, bob}), of({annThird, bob}), {}, 1},
        {"added and removed on the phone", of({ann}), of({bob}), {}, 2},
        {"only the action time differs",
         of({ann}),
         of({placement("ann", Layer::friend_, Ring::inner, Pull::hold, {}, t0.adding(3600))}),
         {},
         0},
        {"the Mac's waiting change, same ring and pull",
         of({ann}),
         of({annThird}),
         {waiting(1, {"ann"}, Layer::friend_, annMac)},
         0},
        {"a waiting change that differs in pull",
         of({ann}),
         of({annThird}),
         {waiting(1, {"ann"}, Layer::friend_, annMacLeanIn)},
         1},
        {"a waiting change in another Type",
         of({ann}),
         of({annThird}),
         {waiting(1, {"ann"}, Layer::family, annFamilyThird)},
         1},
        {"a waiting change for someone else",
         of({ann}),
         of({annThird}),
         {waiting(1, {"zoe"}, Layer::friend_, placement("zoe", Layer::friend_, Ring::third, Pull::hold))},
         1},
        {"a waiting change sharing one of several keys",
         of({placement("ann", Layer::friend_, Ring::inner, Pull::hold, {"ann", "ann2"})}),
         of({placement("ann", Layer::friend_, Ring::third, Pull::hold, {"ann", "ann2"})}),
         {waiting(1, {"ann2", "x"}, Layer::friend_, annMac)},
         0},
        {"the second waiting change explains it",
         of({ann}),
         of({annThird}),
         {waiting(1, {"ann"}, Layer::friend_, annMacLeanIn), waiting(2, {"ann"}, Layer::friend_, annMac)},
         0},
        {"removed on the phone, removal waiting",
         of({ann, bob}),
         of({bob}),
         {waiting(1, {"ann"}, Layer::friend_, std::nullopt)},
         0},
        {"removed on the phone, a placing waiting",
         of({ann}),
         {},
         {waiting(1, {"ann"}, Layer::friend_, annMac)},
         1},
        {"placed on the phone, a removal waiting",
         of({ann}),
         of({annThird}),
         {waiting(1, {"ann"}, Layer::friend_, std::nullopt)},
         1},
        {"no pull on either side counts as the same pull",
         of({prov}),
         of({provFourth}),
         {waiting(1, {"pat"}, Layer::providers, provFourth)},
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacSyncLastChanges::fromIPhoneCount(c.before, c.after, c.macWaiting), c.expected) << c.what;
}

}  // namespace mac_sync_changes_test
