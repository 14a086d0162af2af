// Counted labels (LinkedIn tags and reasons) and outreach topics with equal counts go in the
// locale's case-insensitive order, where digits are characters: "Tag 10" before "tag 9".
#include <gtest/gtest.h>

#include <functional>

#include "people/linkedin/linkedin_reasons.h"
#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/reconnect_everywhere.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace label_order_test {

using namespace reconnecttest;
using Labels = std::vector<std::string>;

// Topics, memberships and the list share this one time, so differences in time cannot decide the
// order.
const Date kNow = local(2026, 3, 20, 12);

// A book with one topic per label (keyed by position) and one person on each.
OutreachBook bookOf(const Labels& labels) {
    OutreachBook book;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Keys follow the input, topic0, topic1 and so on, so a list left in key order would come
        // back unsorted and fail.
        const std::string key = "topic" + std::to_string(i);
        book.topics[key] = OutreachTopic{key, labels[i], 14, kNow, kNow};
        // The same person joins each topic, which ties the counts at one and leaves the name to
        // decide.
        book.members[OutreachMember::id("p:1", key)] = OutreachMember{"p:1", key, kNow, true, false, kNow};
    }
    return book;
}

TEST(LabelOrder, EqualCountsGoInTheLocalesCaseInsensitiveOrder) {
    // Each function sends the labels through one list and reads the names back in the order it
    // gives, so five lists face the same expectations.
    const std::pair<const char*, std::function<Labels(const Labels&)>> orders[] = {
        {"LinkedIn tag counts",
         [](const Labels& labels) {
             std::vector<LinkedInRow> rows;
             for (const auto& label : labels) {
                 LinkedInRow row;
                 // The label is part of the address, so each row is a different profile and each
                 // tag is counted once.
                 row.profileURL = "https://www.linkedin.com/in/" + label;
                 row.tags = {label};
                 rows.push_back(row);
             }
             Labels out;
             for (const auto& count : LinkedInTags::counts(rows)) out.push_back(count.tag);
             return out;
         }},
        {"LinkedIn tags merged into the phone's",
         [](const Labels& labels) {
             std::vector<LinkedInTagCount> counts;
             for (const auto& label : labels) counts.push_back({label, 1});
             Labels out;
             // The phone's own tags are empty, so the order comes from the LinkedIn counts alone.
             for (const auto& tag : LinkedInTags::merged({}, counts)) out.push_back(tag.name);
             return out;
         }},
        {"LinkedIn reason counts",
         [](const Labels& labels) {
             Labels out;
             for (const auto& count : LinkedInReconnectReasons::counts({}, labels))
                 out.push_back(count.reason);
             return out;
         }},
        {"the outreach topic list",
         [](const Labels& labels) {
             Labels out;
             for (const auto& topic : bookOf(labels).topicList()) out.push_back(topic.name);
             return out;
         }},
        {"the reconnect page's topic chips",
         [](const Labels& labels) {
             Labels out;
             // The callbacks answer alike for each subject, so they cannot favour one topic over
             // another.
             const auto list = ReconnectEverywhere::list(
                 {}, {}, bookOf(labels), [](const ReconnectSubject&) { return std::optional<std::string>(); },
                 [](const ReconnectSubject&) { return true; }, kNow, kNewYork);
             for (const auto& chip : list.topics) out.push_back(chip.name);
             return out;
         }},
    };
    for (const auto& [name, order] : orders) {
        // Without case, "tag 1" is the start of "Tag 10" and goes first, then '1' sorts before
        // '2'. Plain byte order would put both labels with a capital T ahead of "tag 1".
        EXPECT_EQ(order({"tag 9", "Tag 10", "tag 1", "Tag 2"}), (Labels{"tag 1", "Tag 10", "Tag 2", "tag 9"}))
            << name;
        EXPECT_EQ(order({"beta", "Alpha", "alpha2"}), (Labels{"Alpha", "alpha2", "beta"})) << name;
    }
}

}  // namespace label_order_test
}  // namespace plimsy
