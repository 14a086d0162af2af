/*
 * Builds the whole Reconnect page from the gathered inputs, the filter, the directory and the
 * connections. The book is rekeyed first, then candidates are gathered, reasons are looked up by
 * subject, and both lists are made from the same rows and the same rules of whom to include. The
 * small functions at the end read the finished page or word one of its rows.
 */
#include "signals/reconnect/mac_reconnect_page.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "people/outreach/reconnect_everywhere_words.h"
#include "people/reconnect/reconnect_queue_words.h"

namespace plimsy::MacReconnect {

namespace {
// Holds in exactly the cases where the inputs' source() answers live, so the candidates and the
// page's source agree.
bool phoneRunsReconnect(const MacReconnectInputs& inputs) {
    return inputs.live && inputs.phone && inputs.phone->running;
}
}  // namespace

std::vector<ReconnectCandidate> candidates(const MacReconnectInputs& inputs, const OutreachBook& book) {
    if (phoneRunsReconnect(inputs))
        return inputs.phone->macCandidates(inputs.waiting, book, inputs.now, inputs.calendar,
                                           [](const ReconnectSubject&) { return true; });
    const Date now = inputs.now;
    // Without a running phone only LinkedIn-only subjects pass, and their holds are read from the
    // book under the subject's key.
    return ReconnectEverywhere::topicCandidates(
        book, now, inputs.calendar, [](const ReconnectSubject& subject) { return subject.isLinkedInOnly(); },
        [&](const ReconnectSubject& subject) { return book.heldUntil(subject.key(), now); });
}

// emplace keeps what is already there, so the order of the loops is the precedence: a candidate's
// reason beats a connection's own, and an earlier candidate beats a later one.
std::map<ReconnectSubject, std::string> reasons(const std::vector<ReconnectCandidate>& candidates,
                                                const std::vector<MacReconnectLinkedIn>& linkedIn) {
    std::map<ReconnectSubject, std::string> out;
    for (const ReconnectCandidate& candidate : candidates)
        if (candidate.prompt.kind == ReconnectPrompt::Kind::reason)
            out.emplace(candidate.subject, candidate.prompt.value);
    for (const MacReconnectLinkedIn& connection : linkedIn)
        if (!connection.confirmed && connection.reason)
            out.emplace(ReconnectSubject::linkedIn(connection.profileURL), *connection.reason);
    return out;
}

// The checks run in the same order as source(), so the line and the mode agree. The Mac's own last
// sync is preferred over the phone's stamp.
std::string quietLine(const MacReconnectInputs& inputs) {
    if (!inputs.live) return std::string(ReconnectEverywhereWords::dailyFromIPhone);
    if (!inputs.phone) return std::string(ReconnectEverywhereWords::waitingForIPhone);
    if (!inputs.phone->running) return std::string(ReconnectEverywhereWords::dailyFromIPhone);
    const Date syncedAt = inputs.lastSyncAt ? *inputs.lastSyncAt : inputs.phone->syncedAt;
    double seconds = inputs.now.secondsSince1970 - syncedAt.secondsSince1970;
    // Whole minutes, cut toward zero: 150 seconds give 2, and 59 give 0. A sync time ahead of now
    // gives a negative count, which is shown as 0 as well.
    auto minutes = static_cast<std::int64_t>(std::trunc(seconds / 60));
    return ReconnectEverywhereWords::clockLine(minutes < 1 ? 0 : minutes);
}

MacReconnectPage page(const MacReconnectInputs& inputs, const ReconnectEverywhereFilter& filter,
                      const MacReconnectDirectory& directory,
                      const std::vector<MacReconnectLinkedIn>& linkedIn) {
    MacReconnectPage out;
    // Everything below must use this rekeyed book, not inputs.book; otherwise topics kept under a
    // confirmed connection's "li:" key would miss its phone person.
    out.book = inputs.book.rekeyed(directory.rekey);
    std::vector<ReconnectCandidate> rows = candidates(inputs, out.book);
    std::map<ReconnectSubject, std::string> reasonBySubject = reasons(rows, linkedIn);
    ReconnectEverywhere::ReasonOf reasonOf =
        [&](const ReconnectSubject& subject) -> std::optional<std::string> {
        auto found = reasonBySubject.find(subject);
        if (found == reasonBySubject.end()) return std::nullopt;
        return found->second;
    };
    std::set<std::string> off;
    const bool running = phoneRunsReconnect(inputs);
    if (running) off.insert(inputs.phone->off.begin(), inputs.phone->off.end());
    // LinkedIn-only subjects are always let in. Phone people need a running phone and must not be
    // in its off list, which is matched by the subject's text.
    ReconnectEverywhere::Include include = [&](const ReconnectSubject& subject) {
        if (subject.isLinkedInOnly()) return true;
        return running && !off.contains(subject.text());
    };
    out.list =
        ReconnectEverywhere::list(rows, filter, out.book, reasonOf, include, inputs.now, inputs.calendar);
    const ReconnectEverywhereFilter unfiltered;
    // The unfiltered list is built separately only when the filter differs from the default one;
    // otherwise the first result is copied.
    out.all = filter == unfiltered ? out.list
                                   : ReconnectEverywhere::list(rows, unfiltered, out.book, reasonOf, include,
                                                               inputs.now, inputs.calendar);
    if (inputs.phone)
        for (const SyncReconnectCycle& cycle : inputs.phone->cycles) out.cycles.push_back(cycle.cycle());
    out.source = inputs.source();
    out.quietLine = quietLine(inputs);
    // Read from the unfiltered list, so the count does not move with the user's filter; no entry
    // for the group means 0.
    auto today = out.all.total.find(ReconnectRowGroup::today);
    out.todayCount = today == out.all.total.end() ? 0 : today->second;
    return out;
}

// Also taken from the unfiltered list. The limit is capped at the section's size, so a limit of 5
// on 3 rows gives 3 and never runs past the end.
std::vector<ReconnectRow> todayRows(const MacReconnectPage& page, std::size_t limit) {
    const ReconnectEverywhereList::Section* today = page.all.section(ReconnectRowGroup::today);
    if (!today) return {};
    return std::vector<ReconnectRow>(
        today->rows.begin(),
        today->rows.begin() + static_cast<std::ptrdiff_t>(std::min(limit, today->rows.size())));
}

std::string words(const ReconnectPrompt& prompt, const MacReconnectPage& page) {
    return ReconnectEverywhereWords::prompt(prompt, page.cycles, page.book);
}

std::string when(const ReconnectRow& row, Date now, const Calendar& calendar) {
    // A row that is out is ready now whatever its date says, so this is tested before the date is
    // worded.
    if (row.isOut) return std::string(ReconnectQueueWords::readyNow);
    return ReconnectQueueWords::row(row.at, now, calendar);
}

}  // namespace plimsy::MacReconnect
