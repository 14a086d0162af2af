/*
 * Checks which placements an orbit filter admits, and the identity, equality and JSON form of the
 * orbit, excluded and deferred entries. Placements come from one helper that fixes person and
 * ring, so the results turn on layer, pull and business kind alone.
 */
#include "people/repository/orbit_entries.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace repository_orbit_entries_test {

Placement placed(Layer layer, std::optional<Pull> pull, std::optional<BusinessKind> kind = std::nullopt) {
    return Placement::raw("p1", layer, Ring::second, pull, kind);
}

TEST(OrbitFilterTest, Admits) {
    // The full filter also admits a placement with no pull. Once the pulls are narrowed, as below,
    // the same placement is rejected.
    EXPECT_TRUE(OrbitFilter::all.admits(placed(Layer::providers, std::nullopt)));
    EXPECT_TRUE(OrbitFilter::all.admits(placed(Layer::family, Pull::letDrift)));
    OrbitFilter narrowed = OrbitFilter::all;
    narrowed.pulls = {Pull::hold, Pull::leanIn};
    EXPECT_TRUE(narrowed.admits(placed(Layer::friend_, Pull::leanIn)));
    EXPECT_FALSE(narrowed.admits(placed(Layer::friend_, Pull::letDrift)));
    EXPECT_FALSE(narrowed.admits(placed(Layer::providers, std::nullopt)));
    // An empty set here admits nothing. PeopleFilter works the other way round, where an empty set
    // means no restriction, so the two must not be swapped or converted field by field.
    EXPECT_FALSE((OrbitFilter{OrbitFilter::all.layers, {}}).admits(placed(Layer::family, Pull::hold)));
    EXPECT_FALSE((OrbitFilter{{}, OrbitFilter::all.pulls}).admits(placed(Layer::family, Pull::hold)));
}

TEST(OrbitEntriesTest, IdentityEqualityAndJson) {
    OrbitEntry family{placed(Layer::family, Pull::hold), "Ada", true};
    // The id joins person and layer, so one person placed on two layers yields two distinct
    // entries.
    EXPECT_EQ(family.id(), "p1|family");
    EXPECT_EQ((OrbitEntry{placed(Layer::community, Pull::hold), "Ada", true}).id(), "p1|community");
    OrbitEntry boss{placed(Layer::business, Pull::hold, BusinessKind::boss), "Ada", true};
    OrbitEntry peer{placed(Layer::business, Pull::hold, BusinessKind::peer), "Ada", true};
    // The entries differ only in business kind, and that is enough to make them unequal.
    EXPECT_FALSE(boss == peer);
    EXPECT_EQ(json::Json(boss).get<OrbitEntry>(), boss);
    EXPECT_EQ(json::Json(OrbitFilter::all).get<OrbitFilter>(), OrbitFilter::all);

    ExcludedEntry me{"p1", "Me", ExclusionReason::selfHandle, "ME-01", std::nullopt};
    json::Json written = me;
    // The stored name is "self", not the enumerator's name, which is refused further down.
    EXPECT_EQ(written["reason"], "self");
    EXPECT_FALSE(written.contains("reviewedAt"));
    EXPECT_EQ(written.get<ExcludedEntry>(), me);
    written["reason"] = "selfHandle";
    EXPECT_THROW(written.get<ExcludedEntry>(), json::JsonError);
    me.reviewedAt = Date::since1970(1700000000);
    EXPECT_EQ(json::Json(me).get<ExcludedEntry>(), me);

    DeferredEntry later{"p2", "Bo", Date::since1970(1700000000)};
    json::Json deferred = later;
    EXPECT_EQ(deferred.get<DeferredEntry>(), later);
    // deferredAt is required, whereas an excluded entry may lack reviewedAt.
    deferred.erase("deferredAt");
    EXPECT_THROW(deferred.get<DeferredEntry>(), json::JsonError);
}

}  // namespace repository_orbit_entries_test
}  // namespace plimsy
