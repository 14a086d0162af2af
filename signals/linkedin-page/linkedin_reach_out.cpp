/*
 * Composes a reach-out message from the switches and texts held in a builder, and saves the
 * member's own line through the store. The makers start from a list row and adjust the switches;
 * the message is then put together from whatever is on, in a fixed order. Saving takes a free slot
 * from the builder's lines, writes to the store, and on success turns the own line into a ticked
 * saved line, so its words stay in the message.
 */
#include "signals/linkedin-page/linkedin_reach_out.h"

#include <exception>

#include "people/base/unicode.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

namespace {
// The composed message uses these two constants; the same sentences stand in the words header as
// lineCameToMind and lineNumber, so a change of wording has to be made in both places.
constexpr const char* cameToMindLine = "You came to mind this week. Up for a quick catch-up?";
constexpr const char* numberLine =
    "I also realized I don't have your number in my phone. Would you mind sending it so I can update your "
    "contact?";

// "Ada Lovelace" gives "Ada". Without a space, find returns npos and substr takes the whole name.
std::string firstWord(const std::string& name) {
    return name.substr(0, name.find(' '));
}

std::optional<std::string> employerOf(const LinkedInListRow& row) {
    if (!row.record.row.sharedEra) return std::nullopt;
    return row.record.row.sharedEra->employer;
}
}  // namespace

LinkedInReachOut::LinkedInReachOut(std::string firstName, std::optional<std::string> employer,
                                   std::string company)
    : firstName(std::move(firstName)), employer(std::move(employer)), company(std::move(company)) {
    // The parameters share the members' names and have been moved from by now, so the body has to
    // read the members through this.
    connected = this->employer.has_value();
    if (this->employer) connectedWords = LinkedInMacCopy::lineConnected(*this->employer);
}

LinkedInReachOut::LinkedInReachOut(const LinkedInListRow& row)
    : LinkedInReachOut(firstWord(row.record.row.name), employerOf(row), row.record.row.company) {}

LinkedInReachOut LinkedInReachOut::merged(const LinkedInListRow& row) {
    LinkedInReachOut builder(row);
    builder.number = showsNumber(row);
    return builder;
}

LinkedInReachOut LinkedInReachOut::requestNumber(const LinkedInListRow& row) {
    LinkedInReachOut builder(row);
    builder.hi = true;
    builder.cameToMind = false;
    builder.number = true;
    // The constructor turned this on if the row has a shared employer, so it must be switched off
    // after construction.
    builder.connected = false;
    builder.howAreThings = false;
    return builder;
}

bool LinkedInReachOut::showsNumber(const LinkedInListRow& row) {
    const auto kind = row.record.row.match.kind;
    if (kind == LinkedInMatch::Kind::rejected || kind == LinkedInMatch::Kind::none) return true;
    return row.record.phoneHoldsNoOne;
}

// Slots count from 1 and the lowest gap wins: live lines in slots 1 and 3 give 2. With every slot
// taken there is no value.
std::optional<std::int64_t> LinkedInReachOut::nextFreeSlot() const {
    std::set<std::int64_t> used;
    for (const auto& line : LinkedInSavedLines::live(saved)) used.insert(line.slot);
    for (std::int64_t slot = 1; slot <= LinkedInSavedLine::slotCount; ++slot)
        if (!used.count(slot)) return slot;
    return std::nullopt;
}

bool LinkedInReachOut::offersSaveLine() const {
    return own && !unicode::trimWhitespace(ownText).empty();
}

// The own text is cleared and switched off because the same words now come from the ticked saved
// line; otherwise the message would hold them twice.
void LinkedInReachOut::tookOwnAsLine(std::int64_t slot, const std::vector<LinkedInSavedLine>& lines) {
    saved = LinkedInSavedLines::live(lines);
    savedOn.insert(slot);
    ownText.clear();
    own = false;
}

std::string LinkedInReachOut::message() const {
    std::vector<std::string> lines;
    if (hi) lines.push_back("Hi " + firstName + ".");
    if (connected && employer) {
        std::string words = unicode::trimWhitespace(connectedWords);
        if (!words.empty()) lines.push_back(std::move(words));
    }
    if (howAreThings && !company.empty()) lines.push_back("How are things at " + company + "?");
    if (cameToMind) lines.push_back(cameToMindLine);
    // Ticked lines follow the order of the live list, not the order of ticking. A ticked slot with
    // no live line adds nothing.
    for (const auto& line : LinkedInSavedLines::live(saved))
        if (savedOn.count(line.slot)) lines.push_back(line.text);
    if (number) lines.push_back(numberLine);
    if (own) {
        std::string text = unicode::trimWhitespace(ownText);
        if (!text.empty()) lines.push_back(std::move(text));
    }
    std::string message;
    for (const auto& line : lines) {
        if (!message.empty()) message += ' ';
        message += line;
    }
    return message;
}

namespace LinkedInMacSaveLine {

// The builder changes only after the store has taken the line, so a failed save leaves the typed
// text in place. Full slots are reported ahead of an empty text.
std::string save(LinkedInReachOut& builder, LinkedInMacStore& store, Date now) {
    const std::string text = unicode::trimWhitespace(builder.ownText);
    const auto slot = builder.nextFreeSlot();
    if (!slot) return std::string(LinkedInMacCopy::linesFull);
    if (text.empty()) return std::string(LinkedInMacCopy::lineNotSaved);
    try {
        store.saveLine(text, *slot, now);
    } catch (const LinkedInSavedLineError& error) {
        if (error.problem().kind == LinkedInSavedLineProblem::Kind::badSlot)
            return std::string(LinkedInMacCopy::lineNotSaved);
        return LinkedInMacCopy::lineProblem(error.problem());
    } catch (const std::exception&) {
        // A write the disk or the folder refused names the folder and the cause.
        return SaveFailureCopy::notSaved(LinkedInMacCopy::lineNotSaved,
                                         saveFailureOf(std::current_exception()));
    }
    std::vector<LinkedInSavedLine> lines;
    try {
        lines = store.savedLineEntries();
    } catch (const std::exception&) {
        // The line is already stored here, so a failed reread must not look like a failed save.
        // The builder's earlier lines plus the new one stand in for the store's list.
        lines = builder.saved;
        lines.push_back({*slot, text, now});
    }
    builder.tookOwnAsLine(*slot, lines);
    return LinkedInMacCopy::lineSaved(*slot);
}

}  // namespace LinkedInMacSaveLine

}  // namespace plimsy
