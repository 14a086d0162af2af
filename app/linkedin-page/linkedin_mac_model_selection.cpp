// The LinkedIn page model's selection and what is done to it: reasons to reconnect, tags (on the
// phone's cards and on the LinkedIn records) and archiving.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <exception>

#include "app/orbit/orbit_page_model.h"
#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_placing_tags.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

// Acts on the rows picked in the table: gives or clears reasons to reconnect, tags and archives.
// Each act builds a subject from what it touches, asks ActDoor for a ticket with it, and stops
// without writing when none is given. The ticket then moves into engineAction with a lambda for
// the write, so what the lambda needs is captured by value. Picked rows are read in the table's
// order, which displayOrder takes from list_ anew at each call.
std::vector<std::string> LinkedInMacModel::displayOrder() const {
    std::vector<std::string> order;
    order.reserve(list_->rows.size());
    for (const auto& row : list_->rows) order.push_back(row.id());
    return order;
}

std::vector<std::string> LinkedInMacModel::reasonTargetURLs() const {
    return sheets_.reasonTarget().urls(selection_, displayOrder());
}

void LinkedInMacModel::click(const LinkedInListRow& row, bool shift) {
    selection_.click(row.id(), shift, displayOrder());
    Q_EMIT selectionChanged();
}

void LinkedInMacModel::selectAll() {
    selection_.selectAll(displayOrder());
    Q_EMIT selectionChanged();
}

// No reason is a call of its own: the engine gets std::nullopt for the urls and no words are
// passed. A reason that MemberTag::clean turns down, or an empty url list, ends here before a
// ticket is asked for. The subject holds the reason as given, then each url: "Alumni" for a and b
// gives "Alumni|a|b", and no reason gives "|a|b".
void LinkedInMacModel::reconnect(const std::optional<std::string>& reason,
                                 const std::vector<std::string>& urls) {
    std::string subject = reason.value_or("");
    for (const std::string& url : urls) subject += "|" + url;
    if (reason) {
        auto cleaned = MemberTag::clean(*reason);
        if (!cleaned || urls.empty()) return;
        std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.reason", subject);
        if (!ticket) return;
        engineAction(
            std::move(*ticket),
            [cleaned, urls](LinkedInMacEngine& engine, Date at) { engine.reconnect(cleaned, urls, at); },
            LinkedInMacCopy::reasonsAdded(static_cast<std::int64_t>(urls.size()), *cleaned));
        return;
    }
    if (urls.empty()) return;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.reason", subject);
    if (!ticket) return;
    engineAction(std::move(*ticket),
                 [urls](LinkedInMacEngine& engine, Date at) { engine.reconnect(std::nullopt, urls, at); });
}

// Goes through the list's rows, not the selection's ids, so an id that is selected but no longer
// listed adds nothing. Without an orbit the cards stay empty and the split has just the picked
// rows to go by.
LinkedInTagTargets LinkedInMacModel::tagTargets() const {
    std::vector<LinkedInListRow> picked;
    for (const auto& row : list_->rows)
        if (selection_.contains(row.id())) picked.push_back(row);
    std::vector<LinkedInTagSplit::Card> cards;
    if (MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr) {
        const MacPlacing& placing = orbit->placing();
        for (const MacPersonRow& person : placing.people())
            cards.push_back({person.id, person.keys, placing.tagReach(person)});
    }
    return LinkedInTagSplit::split(picked, cards, true);
}

void LinkedInMacModel::tagSelection(const std::string& textTyped) {
    std::string tag;
    // Words are joined by single spaces, so the tag doesn't keep the typed spacing. Text without a
    // word leaves it empty, and the method ends before asking for a ticket.
    for (const auto& word : unicode::splitOnWhitespace(textTyped)) tag += (tag.empty() ? "" : " ") + word;
    if (tag.empty()) return;
    // One act over the selection: its phone people's placing edit and its connections' write.
    std::string subject = tag;
    for (const std::string& id : selection_.ids) subject += "|" + id;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.tag", subject);
    if (!ticket) return;
    LinkedInTagTargets targets = tagTargets();
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    // Phone people can be tagged only through the orbit's placing. Without one they must go before
    // tagged() is asked, or the count and the words shown would include people nobody writes to.
    if (!orbit) targets.people.clear();
    if (targets.tagged() < 1) {
        setToast(std::string(LinkedInMacCopy::barTagNone));
        return;
    }
    if (orbit && !targets.people.empty()) {
        bool applied = false;
        // The ticket is lent here, not moved, because the engine write below may still need it.
        // The lambda writes to a local by reference and the result is read on the next line, so it
        // has to run before actOnPlacing returns.
        orbit->actOnPlacing(*ticket, [&](MacPlacing& placing) {
            applied = LinkedInPlacingTags::addTag(placing, tag, targets.people);
        });
        if (!applied) {
            setToast(orbit->placing().readOnlyNote().value_or(std::string(LinkedInMacCopy::pairFirst)));
            if (targets.linkedIn.empty()) return;
            // The placing edit didn't apply, but the connections can still be tagged. Dropping the
            // people keeps them out of the words built next.
            targets.people.clear();
        }
    }
    std::string said = LinkedInMacCopy::taggedFromLinkedIn(targets.tagged(), tag, targets);
    // With no connections to write, the placing edit was the whole act: the words are shown here,
    // and the ticket ends with the method. Otherwise engineAction gets both.
    if (targets.linkedIn.empty()) {
        setToast(std::move(said));
        return;
    }
    engineAction(
        std::move(*ticket),
        [tag, urls = targets.linkedIn](LinkedInMacEngine& engine, Date at) {
            engine.store().tagOnMac(tag, urls, at);
        },
        std::move(said));
}

void LinkedInMacModel::archiveSelection() {
    // Copied out before the selection is cleared below; the subject, the answered rows, the write
    // and the words all use this copy.
    const auto urls = selection_.picked(displayOrder());
    std::string subject;
    for (const std::string& url : urls) subject += (subject.empty() ? "" : "|") + url;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.archive", subject);
    if (!ticket) return;
    selection_.clear();
    Q_EMIT selectionChanged();
    // Marked as answered before the write is handed over, so roundCards, which passes these rows
    // to the round's queue, leaves the cards out without waiting for the store.
    answers_.insertAll(urls);
    engineAction(
        std::move(*ticket),
        [urls](LinkedInMacEngine& engine, Date at) {
            // Keeps the first failure only, and it is thrown on only if no url got through: with
            // three urls and one failing, archived is 2 and the action ends normally. An empty
            // list throws nothing either, since there is no failure to pass on.
            std::exception_ptr first;
            std::size_t archived = 0;
            for (const auto& url : urls) {
                try {
                    engine.store().answerOnMac(SyncLinkedInAnswer::Kind::archive, url, std::nullopt, at);
                    ++archived;
                } catch (const std::exception&) {
                    // The next one is archived all the same.
                    if (!first) first = std::current_exception();
                }
            }
            // None archived: said as not saved.
            if (archived == 0 && first) std::rethrow_exception(first);
        },
        LinkedInMacCopy::archivedMany(static_cast<std::int64_t>(urls.size())), urls);
}

}  // namespace plimsy
