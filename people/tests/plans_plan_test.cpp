/*
 * Checks how plans are stored, judged by date and carried through JSON. One helper builds the
 * plans with fixed people and place, so a test changes just what it is about. The book is filled
 * through saves and read back by id or as a sorted list. The status checks pass in both the
 * current time and a Denver calendar, so the machine's clock and zone play no part. The JSON check
 * first proves a full round trip, then damages copies of that same document one field at a time.
 */
#include "people/plans/plan.h"
#include "people/plans/plans_repository.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace plans_plan_test {

Plan samplePlan(const std::string& id, double createdAt) {
    Plan plan;
    plan.id = id;
    plan.title = "Trip " + id;
    plan.placeText = "Denver";
    plan.source = PlanSource::tripRound;
    plan.people = {{"p1", true, std::nullopt, std::nullopt}, {"p2", false, "303", "crew:x"}};
    plan.createdAt = Date::since1970(createdAt);
    return plan;
}

std::vector<std::string> planIDs(const std::vector<Plan>& plans) {
    std::vector<std::string> out;
    for (const Plan& plan : plans) out.push_back(plan.id);
    return out;
}

PlanSendLog planSent(double at, std::int64_t count) {
    return {Date::since1970(at), PlanSendLog::Kind::individual, count};
}

// Saving and logging are separate paths: savePlan takes over the edited fields but leaves the
// stored sends alone, while logPlanSends appends to them.
TEST(PlanBookTest, SavingKeepsTheStoredSendLog) {
    PlanBook book;
    Plan plan = samplePlan("a", 100);
    plan.sends = {planSent(1, 3)};
    book.savePlan(plan);
    EXPECT_TRUE(book.plan("a")->sends.empty());  // a new plan starts with an empty log

    book.logPlanSends("a", {planSent(2, 1), planSent(3, 2)});
    book.logPlanSends("a", {});
    Plan changed = *book.plan("a");
    changed.title = "Renamed";
    changed.sends = {planSent(9, 9)};
    book.savePlan(changed);
    EXPECT_EQ(book.plan("a")->title, "Renamed");
    // Both logged entries remain in the order given. The empty batch added nothing, and the 9, 9
    // entry put on the edited copy was dropped by savePlan.
    EXPECT_EQ(book.plan("a")->sends, (std::vector<PlanSendLog>{planSent(2, 1), planSent(3, 2)}));

    // Logging to or deleting an unknown id does nothing: no plan is created for it, so the count
    // stays at 1.
    book.logPlanSends("missing", {planSent(4, 1)});
    book.deletePlan("missing");
    EXPECT_EQ(book.planCount(), 1);
    EXPECT_FALSE(book.plan("missing"));
    book.deletePlan("a");
    EXPECT_EQ(book.planCount(), 0);
}

TEST(PlanBookTest, ListsNewestFirstThenByID) {
    PlanBook book;
    book.savePlan(samplePlan("b", 100));
    book.savePlan(samplePlan("a", 100));
    book.savePlan(samplePlan("c", 50));
    book.savePlan(samplePlan("0", 200));
    EXPECT_EQ(planIDs(book.plans()), (std::vector<std::string>{"0", "a", "b", "c"}));
}

TEST(PlanTest, StatusAndIncludedPeople) {
    Calendar calendar = Calendar::inZone("America/Denver");
    Date now = Date::since1970(1718460000);  // 2024-06-15 08:00 in Denver
    Date yesterday = Date::since1970(1718460000 - 86400);
    Date laterToday = Date::since1970(1718460000 + 3600 * 10);
    Plan plan = samplePlan("a", 0);
    EXPECT_EQ(plan.status(now, calendar), PlanStatus::upcoming);
    // With no end set, the start decides: 08:00 on the 14th is the day before now, so the plan is
    // past.
    plan.startsAt = yesterday;
    EXPECT_EQ(plan.status(now, calendar), PlanStatus::past);
    // Once there is an end it decides instead of the start: a plan begun yesterday that ends at
    // 18:00 today is still upcoming.
    plan.endsAt = laterToday;
    EXPECT_EQ(plan.status(now, calendar), PlanStatus::upcoming);
    // Just after midnight in Denver the day before ended is past, though UTC still shows it.
    plan.startsAt.reset();
    plan.endsAt = Date::since1970(1718431200 - 60);  // 23:59 on the 14th in Denver
    EXPECT_EQ(plan.status(Date::since1970(1718431200 + 60), calendar), PlanStatus::past);

    EXPECT_EQ(plan.includedIDs(), (std::vector<std::string>{"p1"}));
    plan.people[0].included = false;
    EXPECT_TRUE(plan.includedIDs().empty());
    EXPECT_FALSE(plan.isDraft());
    plan.draftStep = PlanDraftStep::who;
    EXPECT_TRUE(plan.isDraft());
}

TEST(PlanTest, JsonRoundTripsAndReadsStrictly) {
    Plan plan = samplePlan("a", 1700000000.5);
    plan.sendMode = PlanSendMode::oneGroup;
    plan.draftStep = PlanDraftStep::whereTo;
    plan.endsAt = Date::since1970(1700086400);
    plan.sends = {planSent(1700000100, 4)};
    nlohmann::json json = plan;
    EXPECT_EQ(json["source"], "trip_round");
    EXPECT_EQ(json["sendMode"], "one_group");
    EXPECT_EQ(json["draftStep"], "where");
    EXPECT_FALSE(json.contains("startsAt"));
    // createdAt ends in .5, so this equality also shows that a fraction of a second survives the
    // trip.
    EXPECT_EQ(json.get<Plan>(), plan);

    nlohmann::json bare = samplePlan("b", 5);
    EXPECT_FALSE(bare.contains("sendMode"));
    // Absent optional fields are left out when writing, but an explicit null must read the same
    // way as a missing key.
    bare["sendMode"] = nullptr;
    Plan read = bare.get<Plan>();
    EXPECT_FALSE(read.sendMode);
    EXPECT_FALSE(read.draftStep);

    struct Broken {
        const char* what;
        std::function<void(nlohmann::json&)> change;
    };
    const std::vector<Broken> broken{
        {"no missingCount", [](nlohmann::json& j) { j.erase("missingCount"); }},
        {"no sends", [](nlohmann::json& j) { j.erase("sends"); }},
        {"unknown source", [](nlohmann::json& j) { j["source"] = "p2_other"; }},
        {"unknown send mode", [](nlohmann::json& j) { j["sendMode"] = "everyone"; }},
        {"title not text", [](nlohmann::json& j) { j["title"] = 3; }},
        {"person without included", [](nlohmann::json& j) { j["people"][0].erase("included"); }},
        {"send without kind",
         [](nlohmann::json& j) {
             j["sends"] = {{{"sentAt", 1}, {"recipientCount", 1}}};
         }},
        {"count as text", [](nlohmann::json& j) { j["missingCount"] = "0"; }},
    };
    for (const Broken& b : broken) {
        // A fresh copy for each change keeps the damage from adding up, so a throw can be put down
        // to the one field named in b.what.
        nlohmann::json copy = json;
        b.change(copy);
        // The local variable json does not hide the namespace here, because lookup of a name
        // before :: ignores variables.
        EXPECT_THROW(copy.get<Plan>(), json::JsonError) << b.what;
    }
}

}  // namespace plans_plan_test
}  // namespace plimsy
