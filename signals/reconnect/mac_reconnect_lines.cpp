/*
 * Words a page's rows and a subject's outreach from the book and the page, keeping no state of its
 * own. Topic keys become names through one helper, statuses come from the book, and the sentences
 * themselves are put together by the shared word functions. The line on where a row stands goes
 * through the page's own prompt wording, so the two agree.
 */
#include "signals/reconnect/mac_reconnect_lines.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "people/reconnect/reconnect_contact.h"

namespace plimsy::MacReconnect {

namespace W = ReconnectEverywhereWords;

namespace {
// Falls back to the key when the book has no such topic, so a label still has something to show.
std::string linesTopicName(const OutreachBook& book, const std::string& key) {
    const OutreachTopic* topic = book.topic(key);
    return topic ? topic->name : key;
}
}  // namespace

std::vector<Pill> pills(const ReconnectRow& row, const OutreachBook& book, const Calendar& calendar) {
    std::vector<Pill> out;
    for (const OutreachStatus& status : row.topics)
        if (!status.done)
            out.push_back({status.topic, W::pill(linesTopicName(book, status.topic), status, calendar),
                           status.lastTry.has_value()});
    return out;
}

// The prompt is picked under the list's own chip, so the text fits the filter that the list was
// built with. Rows are matched by subject alone, so a row whose other fields differ still finds
// its place, and the first section holding it wins.
std::string why(const ReconnectRow& row, const ReconnectEverywhereList& list, const MacReconnectPage& page) {
    const std::string text = words(ReconnectEverywhere::shownPrompt(row, list.filter.chip), page);
    for (const ReconnectEverywhereList::Section& section : list.sections) {
        auto found = std::find_if(section.rows.begin(), section.rows.end(),
                                  [&](const ReconnectRow& shown) { return shown.subject == row.subject; });
        if (found == section.rows.end()) continue;
        // Positions count from one: a row at index 1 of a section of three reads as 2 of 3.
        return W::pagerWhy(W::pager(section.group, found - section.rows.begin() + 1,
                                    static_cast<std::int64_t>(section.rows.size())),
                           text);
    }
    return W::why(text);
}

std::vector<BoxRow> box(const ReconnectSubject& subject, const OutreachBook& book, Date now,
                        const Calendar& calendar) {
    const std::string key = subject.key();
    const std::string today = ReconnectEngine::dayKey(now, calendar);
    std::vector<BoxRow> out;
    for (const OutreachMember& member : book.memberships(key)) {
        std::optional<OutreachStatus> status = book.status(key, member.topic, today, calendar);
        // A membership for which the book gives no status is left out rather than shown blank.
        if (!status) continue;
        out.push_back({member.topic, linesTopicName(book, member.topic), W::boxRow(*status, calendar),
                       status->done, book.triesOf(key, member.topic)});
    }
    // Names are lowercased before comparing, so case does not decide the order; the stable sort
    // leaves equal names in the book's order.
    std::stable_sort(out.begin(), out.end(), [](const BoxRow& a, const BoxRow& b) {
        if (a.done != b.done) return !a.done;
        return unicode::localizedStandardCompare(unicode::lowercased(a.name), unicode::lowercased(b.name)) <
               0;
    });
    return out;
}

std::vector<MacPossibleTry> sawOffers(const OutreachBook& book, const MacReconnectDirectory& directory,
                                      const std::vector<ReconnectSubject>& subjects, bool fullDiskAccess,
                                      Date now, const Calendar& calendar) {
    if (!fullDiskAccess) return {};
    std::vector<MacSawEvent> events;
    for (const ReconnectSubject& subject : subjects) {
        auto found = directory.people.find(subject);
        if (found != directory.people.end() && found->second.lastSeen)
            events.push_back(*found->second.lastSeen);
    }
    // Passes true for disk access because the early return has already ruled out the other case.
    return MacSawTries::possible(book, events, true, now, calendar);
}

std::string sawLine(const MacPossibleTry& offer, const std::string& first, const OutreachBook& book,
                    const Calendar& calendar) {
    return W::macSaw(offer.kind, first, W::day(offer.day, calendar), linesTopicName(book, offer.topic));
}

}  // namespace plimsy::MacReconnect
