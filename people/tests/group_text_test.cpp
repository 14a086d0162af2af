/*
 * Checks three steps of texting many people at once: choosing one address from a person's handles,
 * joining addresses into an sms link, and dividing recipients into groups by type. The steps are
 * tested apart from one another on literal inputs, with no state carried between tests. Grouping
 * looks up each id in a map of placements, so the map has to be filled before the split is asked
 * for.
 */
#include "people/cards/group_text.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace group_text_test {

using Kind = ReachHandle::Kind;

TEST(GroupTextTest, PickIsTheChoiceWithoutEvidence) {
    // The label outranks the order here: the "Mobile" number wins although "home" is listed first.
    EXPECT_EQ(MessageAddress::pick(
                  {{Kind::phone, "home", "406-555-0102"}, {Kind::phone, "Mobile", "406-555-0101"}}),
              "406-555-0101");
    // Without labels the first email wins, and it comes back as written, leading space and
    // capitals included.
    EXPECT_EQ(MessageAddress::pick(
                  {{Kind::email, std::nullopt, " Ann@X.example"}, {Kind::email, std::nullopt, "b@y"}}),
              " Ann@X.example");
    EXPECT_EQ(MessageAddress::pick({{Kind::phone, std::nullopt, "n/a"}}), std::nullopt);
}

TEST(GroupTextTest, SmsLinks) {
    struct Case {
        std::vector<std::string> addresses;
        std::optional<std::string> link;
    };
    // Blank addresses are dropped, and no link is made if none remain. The rest are sorted rather
    // than kept in input order, so "+" puts the phone number ahead of both emails.
    for (const auto& c : std::vector<Case>{
             {{}, std::nullopt},
             {{" ", "\t"}, std::nullopt},
             {{"+1 406 555 0101"}, "sms:+14065550101"},
             {{"b@y.example", "+14065550101", "a@x.example"}, "sms:+14065550101,a@x.example,b@y.example"},
             // An address cannot smuggle in a parameter of its own, alone or among others.
             {{"a@x.example&body=hi"}, "sms:a@x.example%26body%3Dhi"},
             {{"a@x.example&body=hi", "b@y"}, "sms:a@x.example%26body%3Dhi,b@y"},
         }) {
        auto url = MessageAddress::smsURL(c.addresses);
        EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.link);
    }
}

TEST(GroupTextTest, SplitByTypeCutsLargeTypesIntoNumberedRuns) {
    auto idsFrom = [](const std::string& prefix, int count) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) ids.push_back(prefix + std::to_string(i));
        return ids;
    };
    auto placedIn = [](const std::vector<std::string>& ids, std::vector<Layer> layers,
                       std::map<std::string, std::vector<Placement>>& into) {
        for (const auto& id : ids)
            for (Layer layer : layers) into[id].push_back(Placement(id, layer, Ring::inner));
    };
    struct Case {
        int family;
        std::vector<std::pair<std::string, std::size_t>> groups;
    };
    // A group holds at most 32 ids, and a number joins the label only when a type needs more than
    // one: 70 becomes 32, 32 and 6.
    for (const auto& c : std::vector<Case>{{0, {}},
                                           {32, {{"Family", 32}}},
                                           {33, {{"Family 1", 32}, {"Family 2", 1}}},
                                           {70, {{"Family 1", 32}, {"Family 2", 32}, {"Family 3", 6}}}}) {
        std::map<std::string, std::vector<Placement>> placements;
        auto ids = idsFrom("f", c.family);
        placedIn(ids, {Layer::family}, placements);
        std::vector<std::pair<std::string, std::size_t>> got;
        for (const auto& group : SendLimits::splitByType(ids, placements))
            got.emplace_back(group.label, group.ids.size());
        EXPECT_EQ(got, c.groups) << c.family;
    }
    std::map<std::string, std::vector<Placement>> placements;
    // An id with two layers is placed once, under Friend rather than Business. An id with an empty
    // list and one absent from the map both end in Unassigned, in input order.
    placedIn({"both"}, {Layer::business, Layer::friend_}, placements);
    placedIn({"biz"}, {Layer::business}, placements);
    placedIn({"fam"}, {Layer::family}, placements);
    placements["none"] = {};
    EXPECT_EQ(SendLimits::splitByType({"stranger", "biz", "both", "none", "fam"}, placements),
              (std::vector<SendLimits::Group>{{"Family", {"fam"}},
                                              {"Friend", {"both"}},
                                              {"Business", {"biz"}},
                                              {"Unassigned", {"stranger", "none"}}}));
}

}  // namespace group_text_test
}  // namespace plimsy
