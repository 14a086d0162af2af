/*
 * Turns free-text reasons into topics, memberships and tries of an outreach book. run works on its
 * own copy of the book and takes each reason through parse, the topic key, the topic, the
 * membership and lastly the tries. topicName relies on the same parse, so reasonIsTopic looks
 * under the topic run would have chosen. A repeated run adds nothing because entries are looked up
 * before they are added and try ids are built from subject, topic and index instead of being
 * generated.
 */
#include "people/outreach/outreach_migration.h"

#include <algorithm>
#include <charconv>

#include "people/base/unicode.h"
#include "people/model/member_tag.h"

namespace plimsy::OutreachMigration {

namespace {

// Splits at spaces and drops the empty pieces that leading, trailing or doubled spaces leave. The
// loop ends because start moves one past the end after the last piece.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// "second" 2, "third" 3, "fourth" 4, or digits and one of st, nd, rd, th; above 1 only.
std::optional<std::int64_t> ordinalOf(const std::string& lowered) {
    if (lowered == "second") return 2;
    if (lowered == "third") return 3;
    if (lowered == "fourth") return 4;
    std::u32string scalars = unicode::toScalars(lowered);
    std::size_t digits = 0;
    while (digits < scalars.size() && unicode::hasNumericType(scalars[digits])) ++digits;
    // The suffix need not fit the number: "21st" and "21th" both give 21, while a bare "21" has an
    // empty suffix and is refused.
    std::u32string suffix = scalars.substr(digits);
    if (digits == 0) return std::nullopt;
    if (suffix != U"st" && suffix != U"nd" && suffix != U"rd" && suffix != U"th") return std::nullopt;
    std::string run = unicode::fromScalars(std::u32string_view(scalars).substr(0, digits));
    std::int64_t value = 0;
    auto [ptr, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    // Refuses a number too large for 64 bits, a digit from_chars does not read (it takes ASCII
    // ones), and "1st", which stands for no earlier try.
    if (error != std::errc() || ptr != run.data() + run.size() || value <= 1) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Ordinal> parse(std::string_view reason) {
    auto cleaned = MemberTag::clean(reason);
    if (!cleaned) return std::nullopt;
    std::vector<std::string> pieces = words(*cleaned);
    // A base word, the ordinal and "outreach" are the least that can match, so "second outreach"
    // alone is refused. The check also guards the index size() - 2 below.
    if (pieces.size() < 3) return std::nullopt;
    if (unicode::lowercased(pieces.back()) != "outreach") return std::nullopt;
    auto ordinal = ordinalOf(unicode::lowercased(pieces[pieces.size() - 2]));
    if (!ordinal) return std::nullopt;
    std::string joined;
    for (std::size_t i = 0; i + 2 < pieces.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += pieces[i];
    }
    auto base = MemberTag::clean(joined);
    if (!base) return std::nullopt;
    // The nth outreach implies n - 1 tries before it: "Alumni second outreach" gives base "Alumni"
    // and 1 try.
    return Ordinal{*base, *ordinal - 1};
}

std::string topicName(std::string_view reason) {
    if (auto parsed = parse(reason)) return parsed->base;
    return MemberTag::clean(reason).value_or(std::string(reason));
}

bool reasonIsTopic(std::string_view reason, std::string_view subject, const OutreachBook& book) {
    auto topicKey = OutreachBook::key(topicName(reason));
    return topicKey && book.everOn(subject, *topicKey);
}

std::string tryID(std::string_view subject, std::string_view topicKey, std::int64_t index) {
    std::string out = "mg|";
    out.append(subject).append("|").append(topicKey).append("|").append(std::to_string(index));
    return out;
}

// The sort is stable, so a subject's reasons keep their given order, and the first one that leads
// to a topic settles the membership, its stamp and its tries.
Result run(const std::vector<Reason>& reasons, const OutreachBook& into, Date now, const Calendar& calendar) {
    std::vector<Reason> ordered = reasons;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Reason& a, const Reason& b) { return a.subject < b.subject; });
    Result out{into, 0};
    OutreachBook& book = out.book;
    for (const Reason& reason : ordered) {
        auto parsed = parse(reason.reason);
        // A personal reason without an ordinal stays out of the book; a business one goes on under
        // its cleaned text.
        if (!parsed && !reason.business) continue;
        std::string name = parsed ? parsed->base : MemberTag::clean(reason.reason).value_or(reason.reason);
        auto topicKey = OutreachBook::key(name);
        if (!topicKey) continue;
        // Entries are stamped with the time the reason was set where it is known, so they do not
        // pass for fresh edits and beat later ones in a merge.
        Date stamp = reason.setAt.value_or(now);
        if (!book.topics.contains(*topicKey))
            book.topics.emplace(*topicKey, OutreachTopic::make(name, OutreachGap::standard, stamp));
        std::string memberID = OutreachMember::id(reason.subject, *topicKey);
        // A membership that is off counts as present too, so a subject taken off a topic is not
        // put back by another run. Its tries are skipped with it.
        if (book.members.contains(memberID)) continue;
        book.members.emplace(memberID, OutreachMember{reason.subject, *topicKey, stamp, true, false, stamp});
        if (parsed) {
            std::string day = OutreachDay::key(stamp, calendar);
            // "third" gives two tries, with indexes 0 and 1, both on the day of the reason's
            // stamp.
            for (std::int64_t i = 0; i < parsed->tries; ++i) {
                std::string id = tryID(reason.subject, *topicKey, i);
                if (book.tries.contains(id)) continue;
                book.tries.emplace(id, OutreachTry{id, reason.subject, *topicKey, day,
                                                   OutreachTry::Source::migration, stamp, false});
            }
        }
        // Counts memberships made, not tries.
        ++out.moved;
    }
    return out;
}

}  // namespace plimsy::OutreachMigration
