/*
 * Deals the first forty entries of a list of handle keys, by index, into rows, snoozed facts or
 * the kept-off list, and files each person's keys under the same id. The outreach book is then
 * filled from those ids in a fixed order: topics first, as later calls need their keys, then
 * people, then the gap and the tries. Dates are offsets from the given `now`, not from the clock.
 */
#include "tools/sample-source/sample_phone_reconnect.h"

#include <algorithm>
#include <map>

#include "people/base/calendar.h"
#include "people/reconnect/reconnect_contact.h"
#include "tools/sample-source/sample_followed_connection.h"
#include "tools/sample-source/sample_random.h"

namespace plimsy {

SyncReconnectFromPhone makeSampleReconnect(const std::vector<std::vector<std::string>>& people, Date now,
                                           std::uint64_t seed) {
    sample_source::SampleRandom random(seed, "phone-reconnect");
    // A fixed zone keeps the day keys below the same whatever the machine's local time.
    const Calendar calendar = Calendar::inZone("UTC");
    auto id = [](std::size_t i) { return "sample-" + std::to_string(i); };
    const std::size_t count = std::min<std::size_t>(people.size(), 40);

    std::vector<SyncReconnectCycle> cycles{{"cycle-month", "Monthly friends", 4},
                                           {"cycle-quarter", "Quarterly", 13}};
    std::vector<SyncReconnectRow> rows;
    std::map<std::string, SyncReconnectFacts> facts;
    std::vector<std::string> off;
    std::map<std::string, std::vector<std::string>> keys;
    constexpr std::int64_t day = 86400;
    for (std::size_t i = 0; i < count; ++i) {
        keys[id(i)] = people[i];
        const ReconnectSubject subject = ReconnectSubject::person(id(i));
        const ReconnectSide side = i % 3 == 0 ? ReconnectSide::business : ReconnectSide::personal;
        // Eight cases repeat over the index: people 0 to 7 meet one of each, and person 8 is case
        // 0 again. As 8 is even, `cycles[i % 2]` gives cases 0 and 2 the monthly cycle, 1 and 3
        // the quarterly one.
        switch (i % 8) {
            case 0:
            case 1:  // due today, a few already out and ready
                // Within these two cases `i % 4 == 0` holds just for case 0, so persons 0, 8 and
                // 16 carry the flag and 1, 9 and 17 do not.
                rows.emplace_back(subject, ReconnectPrompt::cycle(cycles[i % 2].id),
                                  now.adding(-random.range(1, 10) * 3600), side,
                                  i % 4 == 0 ? std::optional<bool>(true) : std::nullopt);
                break;
            case 2:
            case 3:  // in the next days
                rows.emplace_back(subject, ReconnectPrompt::cycle(cycles[i % 2].id),
                                  now.adding(random.range(1, 6) * day), side, std::nullopt);
                break;
            case 4:  // later
                rows.emplace_back(subject, ReconnectPrompt::cycle(cycles[1].id),
                                  now.adding(random.range(10, 40) * day), side, std::nullopt);
                break;
            case 5:  // a reason
                rows.emplace_back(subject, ReconnectPrompt::reason(i % 2 ? "new job" : "moved to Denver"),
                                  now.adding(-2 * 3600), side, std::nullopt);
                break;
            case 6:  // snoozed
                facts[id(i)] = SyncReconnectFacts(now.adding(-20 * day), false, now.adding(5 * day));
                break;
            default:  // kept off
                off.push_back(id(i));
                break;
        }
        // Case 6 is left out because a second assignment would replace the snooze set above.
        if (i % 8 != 6 && random.chance(0.3))
            facts[id(i)] =
                SyncReconnectFacts(now.adding(-random.range(5, 60) * day), random.chance(0.3), std::nullopt);
    }

    // Someone is always kept off, even in a small sample.
    if (off.empty() && count > 0) off.push_back(id(count - 1));

    // The outreach book: two topics, phone people and a LinkedIn-only connection on them, tries.
    OutreachBook book;
    int ids = 0;
    // One counter serves both topics and the tries, so no id is handed out twice.
    const OutreachBook::NewID newID = [&] { return "sample-try-" + std::to_string(++ids); };
    const Date started = now.adding(-30 * day);
    std::vector<std::string> team;
    std::vector<std::string> alumni{
        ReconnectSubject::linkedIn(std::string(sample_source::SampleFollowedConnection::profileURL)).key()};
    for (std::size_t i = 0; i < count; ++i) {
        // With forty people the team is 0, 5, 10 up to 35 and the alumni 1, 8, 15 up to 36, so
        // person 15 stands on both topics.
        if (i % 5 == 0) team.push_back(ReconnectSubject::person(id(i)).key());
        if (i % 7 == 1) alumni.push_back(ReconnectSubject::person(id(i)).key());
    }
    OutreachUndo made;
    // `add` names a topic by its title, while `setGap` and `markTried` take the key returned here.
    const std::string teamKey = book.ensureTopic("Old team", started, made).value_or("");
    const std::string alumniKey = book.ensureTopic("Alumni", started, made).value_or("");
    book.add(team, {"Old team"}, OutreachStart::notYet, ReconnectEngine::dayKey(started, calendar), started,
             newID);
    book.add(alumni, {"Alumni"}, OutreachStart::once, ReconnectEngine::dayKey(started, calendar), started,
             newID);
    book.setGap(alumniKey, 14, started);
    // Every second team member gets a try. At 2 to 20 days back, each try falls after the start 30
    // days ago.
    for (std::size_t t = 0; t < team.size(); t += 2) {
        const Date tried = now.adding(-random.range(2, 20) * day);
        book.markTried(team[t], {teamKey}, ReconnectEngine::dayKey(tried, calendar),
                       OutreachTry::Source::mark, tried, newID);
    }

    return SyncReconnectFromPhone(now.adding(-120), true, std::move(rows), std::move(cycles),
                                  std::move(facts), std::move(off), std::nullopt, std::move(book), {},
                                  std::move(keys));
}

}  // namespace plimsy
