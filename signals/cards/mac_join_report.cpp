/*
 * Counts how person rows joined and prints the counts as label and value pairs. make derives the
 * row counts from the rows themselves and copies the rest from the statistics, then lines formats
 * the finished report without changing it. A row counts as placed when isUnplaced is false, and
 * each placed row is either phone-only or joined, so those two counts add up to the placed count.
 */
#include "signals/cards/mac_join_report.h"

#include <set>

#include "people/base/number_format.h"
#include "people/base/unicode.h"

namespace plimsy {

namespace {

// Trimmed, then case and diacritics folded without a locale.
std::string foldedFirstName(const std::string& name) {
    return unicode::fold(unicode::trimWhitespace(name), unicode::FoldOptions{true, true, false});
}

}  // namespace

MacJoinReport MacJoinReport::make(const std::vector<MacPersonRow>& rows, const MacPeopleStats& stats,
                                  std::optional<std::int64_t> onlyOnPhone) {
    // The names are gathered in a pass of their own because a phone-only row may come before the
    // unplaced card row it matches. With a single pass the count would depend on the order of the
    // rows.
    std::set<std::string> unplacedCardNames;
    for (const auto& row : rows) {
        if (row.source != MacPersonRow::Source::mac || !row.isUnplaced()) continue;
        if (auto name = foldedFirstName(row.firstName); !name.empty())
            unplacedCardNames.insert(std::move(name));
    }

    MacJoinReport report;
    for (const auto& row : rows) {
        // An unplaced row has done its work in the first pass and adds to none of the counts here.
        if (row.isUnplaced()) continue;
        ++report.placed;
        if (row.source == MacPersonRow::Source::phoneOnly) {
            // Each phone-only row adds at most one match, however many unplaced cards bear the
            // name, since the set holds a folded name once.
            ++report.phoneOnly;
            // An empty name is never in the set, so a blank first name never matches.
            if (unplacedCardNames.contains(foldedFirstName(row.firstName)))
                ++report.phoneOnlyFirstNameMatches;
        } else {
            ++report.joined;
        }
    }
    report.possibleDuplicates = stats.sameNameDuplicates;
    report.cards = stats.cards;
    report.cardsWithoutHandles = stats.cardsWithoutHandles;
    report.onlyOnPhone = onlyOnPhone;
    report.sharedHandles = stats.sharedHandles;
    report.cardsSharingAHandle = stats.cardsSharingAHandle;
    report.peopleInSeveralSources = stats.peopleInSeveralSources;
    report.namedFromAShortCopy = stats.namedFromAShortCopy;
    report.booksFound = stats.booksFound;
    report.cardsPerBook = stats.cardsPerBook;
    report.cardsWithNoCity = stats.cardsWithNoCity;
    report.namedFromTheIPhone = stats.namedFromTheIPhone;
    return report;
}

std::vector<std::pair<std::string, std::string>> MacJoinReport::lines(const std::string& locale) const {
    auto number = [&locale](std::int64_t value) { return formatWholeNumber(value, locale); };
    // Without a booksFound value the number of per-book entries stands in. Entries of 3 and 12
    // then read "2 found: 3 · 12".
    std::string books =
        number(booksFound.value_or(static_cast<std::int64_t>(cardsPerBook.size()))) + " found: ";
    for (std::size_t i = 0; i < cardsPerBook.size(); ++i)
        books += (i == 0 ? "" : " \u00b7 ") + number(cardsPerBook[i]);

    std::vector<std::pair<std::string, std::string>> out = {
        {"Placed people", number(placed)},
        {"On a card on this Mac", number(joined)},
        {"Only from your iPhone", number(phoneOnly)},
        {"Possible duplicates \u00b7 same name on 2+ cards", number(possibleDuplicates)},
        {"Only from your iPhone \u00b7 first name on an unplaced card", number(phoneOnlyFirstNameMatches)},
        {"Cards read", number(cards) + " (" + number(cardsWithoutHandles) + " with no number or email)"},
    };
    // A missing count leaves the line out, while a count of zero still prints it. The line has to
    // be added at this point to keep its place between the cards read and the shared numbers.
    if (onlyOnPhone) out.emplace_back("Only on the iPhone (sync read)", number(*onlyOnPhone));
    out.emplace_back("Shared numbers or emails",
                     number(sharedHandles) + " on " + number(cardsSharingAHandle) + " cards");
    out.emplace_back("People in 2+ accounts", number(peopleInSeveralSources));
    out.emplace_back("Named from a short copy before", number(namedFromAShortCopy));
    out.emplace_back("Address books (cards read in each)", books);
    out.emplace_back("Cards with no city", number(cardsWithNoCity));
    out.emplace_back("Named by the iPhone's fuller name", number(namedFromTheIPhone));
    return out;
}

}  // namespace plimsy
