/*
 * Holds the rows of the LinkedIn list and the filter that decides which are shown. A row folds its
 * searchable text once when it is built; the filter folds the typed text with the same function,
 * and passes() looks for one in the other before testing the remaining conditions. The raw words
 * of the enums can be read back for sorts, signals, phone states and chips, and some also go into
 * the filter's scroll key.
 */
#include "signals/linkedin-page/linkedin_list.h"

#include "people/base/unicode.h"
#include "people/model/member_tag.h"

namespace plimsy {

namespace {

// Finds the value by comparing raw words, so rawValue() is the one place where the spelling is
// set. A value left out of the array can't be read back, and an unknown word gives nothing.
template <class Enum, std::size_t N>
std::optional<Enum> linkedInListFromRaw(const std::array<Enum, N>& all, std::string_view raw) {
    for (Enum value : all)
        if (rawValue(value) == raw) return value;
    return std::nullopt;
}

// Case and diacritics folded without a locale; width kept.
std::string linkedInListFold(std::string_view text) {
    return unicode::fold(text, {true, true, false});
}

// Blanks within a line: tab and white space, but no line breaks, vertical tab or form feed. A
// search holding only a newline therefore isn't trimmed away.
bool isHorizontalBlank(char32_t c) {
    return c == U'\t' || (unicode::isWhiteSpace(c) && !unicode::isNewline(c) && c != U'\v' && c != U'\f');
}

std::string trimmedHorizontally(std::string_view text) {
    const std::u32string scalars = unicode::toScalars(text);
    std::size_t first = 0, last = scalars.size();
    while (first < last && isHorizontalBlank(scalars[first])) ++first;
    while (last > first && isHorizontalBlank(scalars[last - 1])) --last;
    return unicode::fromScalars(std::u32string_view(scalars).substr(first, last - first));
}

// Equal bytes settle most cases without normalizing. The NFC comparison makes "é" as one character
// equal to "e" with a combining accent; case still counts.
bool canonicallyEqual(const std::string& a, const std::string& b) {
    return a == b || unicode::compareNfc(a, b) == 0;
}

// True only for the raw word of a listed kind; a missing or unknown word is false, which the place
// filter treats as a kind not set.
bool isBusinessKindWord(const std::optional<std::string>& word) {
    if (!word) return false;
    for (BusinessKind kind :
         {BusinessKind::boss, BusinessKind::subordinate, BusinessKind::peer, BusinessKind::prospect,
          BusinessKind::investor, BusinessKind::partner, BusinessKind::vendor, BusinessKind::other})
        if (rawValue(kind) == *word) return true;
    return false;
}

}  // namespace

std::string_view rawValue(LinkedInListSort value) {
    switch (value) {
        case LinkedInListSort::reachBackOut:
            return "reachBackOut";
        case LinkedInListSort::mostHistory:
            return "mostHistory";
        case LinkedInListSort::recentlyConnected:
            return "recentlyConnected";
        case LinkedInListSort::aToZ:
            return "aToZ";
    }
    return "";
}

std::string_view rawValue(LinkedInListField value) {
    switch (value) {
        case LinkedInListField::company:
            return "company";
        case LinkedInListField::title:
            return "title";
        case LinkedInListField::era:
            return "era";
        case LinkedInListField::signal:
            return "signal";
        case LinkedInListField::inPhone:
            return "inPhone";
    }
    return "";
}

std::string_view rawValue(LinkedInSignal value) {
    switch (value) {
        case LinkedInSignal::twoWay:
            return "twoWay";
        case LinkedInSignal::endorsedYou:
            return "endorsedYou";
        case LinkedInSignal::youEndorsed:
            return "youEndorsed";
        case LinkedInSignal::sharedEmployer:
            return "sharedEmployer";
        case LinkedInSignal::email:
            return "email";
    }
    return "";
}

std::string_view rawValue(LinkedInInPhone value) {
    switch (value) {
        case LinkedInInPhone::confirmed:
            return "confirmed";
        case LinkedInInPhone::toConfirm:
            return "toConfirm";
        case LinkedInInPhone::notInPhone:
            return "notInPhone";
    }
    return "";
}

std::string_view rawValue(LinkedInFilterChip value) {
    switch (value) {
        case LinkedInFilterChip::company:
            return "company";
        case LinkedInFilterChip::title:
            return "title";
        case LinkedInFilterChip::era:
            return "era";
        case LinkedInFilterChip::signal:
            return "signal";
        case LinkedInFilterChip::inPhone:
            return "inPhone";
        case LinkedInFilterChip::matchedAuto:
            return "matchedAuto";
        case LinkedInFilterChip::placeType:
            return "placeType";
        case LinkedInFilterChip::placeRing:
            return "placeRing";
        case LinkedInFilterChip::placeKind:
            return "placeKind";
        case LinkedInFilterChip::reason:
            return "reason";
    }
    return "";
}

std::optional<LinkedInListSort> linkedInListSortFromRaw(std::string_view raw) {
    return linkedInListFromRaw(allLinkedInListSorts, raw);
}
std::optional<LinkedInSignal> linkedInSignalFromRaw(std::string_view raw) {
    return linkedInListFromRaw(allLinkedInSignals, raw);
}
std::optional<LinkedInInPhone> linkedInInPhoneFromRaw(std::string_view raw) {
    return linkedInListFromRaw(allLinkedInInPhoneStates, raw);
}
std::optional<LinkedInFilterChip> linkedInFilterChipFromRaw(std::string_view raw) {
    return linkedInListFromRaw(allLinkedInFilterChips, raw);
}

LinkedInListRow::LinkedInListRow(LinkedInRecord stored) : record(std::move(stored)) {
    // Read from the member, because the parameter has already been moved from.
    const LinkedInRow& r = record.row;
    // A shared era stands in the list by its employer, as its cell shows it.
    const std::string era = r.sharedEra ? r.sharedEra->employer : std::string();
    // The fields are joined by spaces in this order, so a search can run across two of them:
    // "silva acme" finds Ana Silva at Acme. The key isn't rebuilt if the record changes later.
    searchKey = linkedInListFold(r.name + " " + r.company + " " + r.title + " " + era + " " +
                                 r.sharedEmployer.value_or(""));
}

std::string LinkedInListRow::firstName() const {
    const std::string& name = record.row.name;
    // Without a space, find() gives npos and substr() returns the whole name.
    return name.substr(0, name.find(' '));
}

LinkedInInPhone LinkedInListRow::inPhoneState() const {
    const auto kind = record.row.match.kind;
    // The phoneHoldsNoOne flag outranks the match, so even a confirmed one counts as not in the
    // phone. Past this test, anything but a likely match is confirmed.
    if (kind == LinkedInMatch::Kind::rejected || kind == LinkedInMatch::Kind::none || record.phoneHoldsNoOne)
        return LinkedInInPhone::notInPhone;
    return kind == LinkedInMatch::Kind::likely ? LinkedInInPhone::toConfirm : LinkedInInPhone::confirmed;
}

LinkedInPrimaryAction LinkedInListRow::primary() const {
    // Follows the phone state and not the match kind, so a likely match with phoneHoldsNoOne set
    // offers addType.
    return inPhoneState() == LinkedInInPhone::toConfirm ? LinkedInPrimaryAction::samePerson
                                                        : LinkedInPrimaryAction::addType;
}

bool LinkedInListRow::has(LinkedInSignal signal) const {
    switch (signal) {
        case LinkedInSignal::twoWay:
            // Two-way needs at least one message in each direction; ten sent and none received is
            // not enough.
            return record.messagesSent >= 1 && record.messagesReceived >= 1;
        case LinkedInSignal::endorsedYou:
            return record.row.endorsedYou;
        case LinkedInSignal::youEndorsed:
            return record.row.youEndorsed;
        case LinkedInSignal::sharedEmployer:
            return record.row.sharedEmployer.has_value();
        case LinkedInSignal::email:
            return record.row.email.has_value();
    }
    return false;
}

std::string LinkedInListFilter::foldedSearch() const {
    return linkedInListFold(trimmedHorizontally(search));
}

bool LinkedInListFilter::isSearching() const {
    return !trimmedHorizontally(search).empty();
}

bool LinkedInListFilter::isEmpty() const {
    // A search of blanks alone doesn't count as a filter, and showEveryone is not looked at here.
    return !isSearching() && !company && !title && !era && !signal && !inPhone && !reason && !placeLayer &&
           !placeRing && !placeKind && !matchedAuto;
}

bool LinkedInListFilter::offersMatchedAuto(const std::vector<LinkedInListRow>& rows) const {
    // Stays offered while it is on, even when no row matches, so that it can be turned off again.
    if (matchedAuto) return true;
    for (const LinkedInListRow& row : rows)
        if (row.row().match.kind == LinkedInMatch::Kind::confirmed && row.row().matchAuto) return true;
    return false;
}

bool LinkedInListFilter::inUse(LinkedInFilterChip chip) const {
    switch (chip) {
        case LinkedInFilterChip::company:
            return company.has_value();
        case LinkedInFilterChip::title:
            return title.has_value();
        case LinkedInFilterChip::era:
            return era.has_value();
        case LinkedInFilterChip::signal:
            return signal.has_value();
        case LinkedInFilterChip::inPhone:
            return inPhone.has_value();
        case LinkedInFilterChip::matchedAuto:
            return matchedAuto;
        case LinkedInFilterChip::placeType:
            return placeLayer.has_value();
        case LinkedInFilterChip::placeRing:
            return placeRing.has_value();
        case LinkedInFilterChip::placeKind:
            return placeKind.has_value();
        case LinkedInFilterChip::reason:
            return reason.has_value();
    }
    return false;
}

std::string LinkedInListFilter::scrollKey() const {
    // A control character keeps neighbouring parts apart: company "ab" without a title and company
    // "a" with title "b" give different keys. Unset parts are still added as empty ones, so each
    // part keeps its position.
    const std::string separator(1, '\x1f');
    std::string key = search;
    const auto add = [&key, &separator](std::string_view part) {
        key += separator;
        key += part;
    };
    add(company.value_or(""));
    add(title.value_or(""));
    add(era.value_or(""));
    add(signal ? rawValue(*signal) : "");
    add(inPhone ? rawValue(*inPhone) : "");
    add(showEveryone ? "e" : "");
    add(reason.value_or(""));
    add(matchedAuto ? "a" : "");
    add(placeLayer ? rawValue(*placeLayer) : "");
    add(placeRing ? rawValue(*placeRing) : "");
    add(placeKind.value_or(""));
    return key;
}

bool LinkedInListFilter::placePasses(const LinkedInListRow& row,
                                     const std::vector<LinkedInPlace>& phonePlaces) const {
    // One place has to meet all the set conditions by itself. A row with the wanted layer in one
    // place and the wanted ring in another does not pass.
    const auto passesOne = [this](const LinkedInPlace& place) {
        if (placeLayer && place.layer != *placeLayer) return false;
        if (placeRing && place.ring != *placeRing) return false;
        if (placeKind) {
            // A kind belongs only to business places, so a kind set together with another layer
            // lets nothing through.
            if (place.layer != Layer::business) return false;
            // The kindNotSet choice takes business places whose word is missing or is no known
            // kind.
            if (*placeKind == kindNotSet) return !isBusinessKindWord(place.kindWord);
            return isBusinessKindWord(place.kindWord) && *place.kindWord == *placeKind;
        }
        return true;
    };
    // The row's own places and those from the phone count alike, and one fitting place is enough.
    // With no places at all the result is false.
    for (const LinkedInPlace& place : row.row().places)
        if (passesOne(place)) return true;
    for (const LinkedInPlace& place : phonePlaces)
        if (passesOne(place)) return true;
    return false;
}

// Every set condition must hold, and an unset one lets the row through. The folded text has to
// come from foldedSearch(), since the row's key is folded the same way; passing it in lets a
// caller fold once for many rows.
bool LinkedInListFilter::passes(const LinkedInListRow& row, const std::string& folded,
                                const std::vector<LinkedInPlace>& phonePlaces) const {
    const LinkedInRow& r = row.row();
    if (!folded.empty() && row.searchKey.find(folded) == std::string::npos) return false;
    if (company && !canonicallyEqual(r.company, *company)) return false;
    if (title && !canonicallyEqual(r.title, *title)) return false;
    // Compares the employer of the shared era, the same text the search key holds; a row without a
    // shared era fails.
    if (era && !(r.sharedEra && canonicallyEqual(r.sharedEra->employer, *era))) return false;
    if (signal && !row.has(*signal)) return false;
    if (inPhone && row.inPhoneState() != *inPhone) return false;
    // Both sides go through MemberTag::key, so reasons are compared by key and not by spelling. A
    // row without a reason is compared as empty text.
    if (reason && MemberTag::key(r.reconnectReason.value_or("")) != MemberTag::key(*reason)) return false;
    if (matchedAuto && !(r.match.kind == LinkedInMatch::Kind::confirmed && r.matchAuto)) return false;
    // Asked only when a place condition is set, because placePasses() turns away rows that have no
    // place.
    if ((placeLayer || placeRing || placeKind) && !placePasses(row, phonePlaces)) return false;
    return true;
}

}  // namespace plimsy
