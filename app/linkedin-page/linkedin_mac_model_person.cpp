// The LinkedIn page model's acts on one person: their phone card and orbit person, the row's
// action menu, calls and messages handed off, the Type picker and the contacts application.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <QPointer>

#include "app/core/act_names.h"
#include "app/linkedin-page/linkedin_live_door.h"
#include "app/orbit/orbit_page_model.h"
#include "signals/cards/person_handoff.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin/linkedin_url.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

// Finds the person behind a connection and carries out what the row's menu asks for. A connection
// is looked up by its match keys, in the phone's cards or among the orbit's rows, and the person
// found decides which card opens, whom a call or message goes to and what the Type picker shows.
// Menu choices pass through one switch, which sets a sheet's target, stores an answer or hands a
// link to another application. Links that could not be opened end in a toast naming their scheme.
std::optional<MacPersonRow> LinkedInMacModel::phoneRow(const LinkedInRecord& record) const {
    return phonePeople_.cardOf(record.matchKeys);
}

// Without an orbit, without match keys, or for a row marked as not in the phone, there is no
// person to find.
std::optional<MacPersonRow> LinkedInMacModel::orbitPerson(const LinkedInListRow& row) const {
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    if (!orbit) return std::nullopt;
    if (row.record.matchKeys.empty() || row.inPhoneState() == LinkedInInPhone::notInPhone)
        return std::nullopt;
    const std::set<std::string> keys(row.record.matchKeys.begin(), row.record.matchKeys.end());
    // One shared key is enough: a row with keys a and b matches a person with keys b and c. If
    // several people share a key, the first in the orbit's order is returned.
    for (const MacPersonRow& person : orbit->rows())
        for (const auto& key : person.keys)
            if (keys.count(key)) return person;
    return std::nullopt;
}

// A row with no orbit person still opens something: the sheet built from the row itself.
void LinkedInMacModel::openPerson(const LinkedInListRow& row) {
    if (auto person = orbitPerson(row))
        setCard(person->id);
    else
        setPersonSheet(row);
}

void LinkedInMacModel::handOff(const std::string& link) {
    if (!openHandoff) {
        // Without the application's opener (which is the act's door then), opened here.
        const std::string scheme = link.substr(0, link.find(':'));
        const std::string_view act = act_names::handoffOf(scheme);
        // A scheme with no act name is not tried at all; it is said as not opened.
        if (act.empty()) return sayNotOpened(link);
        const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(std::string(act), link);
        // A missing ticket means the same link is already being handed off, so the repeat passes
        // without a toast. Only a failed open is said.
        if (ticket && !door_->open(link)) sayNotOpened(link);
        return;
    }
    QPointer<LinkedInMacModel> self(this);
    // The opener may report after the model is gone, hence the guarded pointer. Only the scheme is
    // kept for the toast: "tel:123" gives "tel", and a link with no colon gives the whole text.
    openHandoff(link, [self, scheme = link.substr(0, link.find(':'))](bool opened) {
        if (self && !opened) self->setToast(std::string(MacOrbitMapCopy::handoffNotOpened(scheme)));
    });
}

std::optional<Url> LinkedInMacModel::handoffURL(MacHandoff kind, const LinkedInListRow& row) const {
    std::optional<MacPersonRow> person = phoneRow(row.record);
    // The orbit is asked only when no phone card was found. A card that is found but yields no
    // link ends the search; the orbit's details are not tried after it.
    if (!person) person = orbitPerson(row);
    if (!person) return std::nullopt;
    return Handoff::url(kind, person->details);
}

// Uses the same lookup as perform, so a call or message is offered just when a link can be built
// at this moment.
bool LinkedInMacModel::canPerform(LinkedInActionItem item, const LinkedInListRow& row) const {
    switch (item) {
        case LinkedInActionItem::call:
            return handoffURL(MacHandoff::call, row).has_value();
        case LinkedInActionItem::message:
            return handoffURL(MacHandoff::message, row).has_value();
        default:
            return true;
    }
}

void LinkedInMacModel::perform(LinkedInActionItem item, const LinkedInListRow& row) {
    const std::string& url = row.id();
    switch (item) {
        // A person not in the phone is placed by url alone; otherwise placing goes through the
        // Type picker, with the flag set that tells it apart from adding a type.
        case LinkedInActionItem::place:
            if (row.inPhoneState() == LinkedInInPhone::notInPhone)
                setLinkedInPlacing(url);
            else
                addType(row, true);
            return;
        case LinkedInActionItem::addType:
            addType(row, false);
            return;
        case LinkedInActionItem::reconnect:
            setReasonTarget(LinkedInReasonTarget{url});
            setReasonShown(true);
            return;
        case LinkedInActionItem::reachOut:
            setReachOut(ReachOutTarget{row, false});
            return;
        case LinkedInActionItem::call:
        case LinkedInActionItem::message: {
            // The link is built again here, since the cards may have changed after canPerform was
            // asked. If none can be built now, nothing happens.
            const auto link =
                handoffURL(item == LinkedInActionItem::call ? MacHandoff::call : MacHandoff::message, row);
            if (link) handOff(link->absoluteString());
            return;
        }
        case LinkedInActionItem::addToContacts:
            addToContacts(row.row());
            return;
        case LinkedInActionItem::linkToContact:
            setLinking(row);
            return;
        case LinkedInActionItem::unlink:
            unlink(row);
            return;
        case LinkedInActionItem::archive:
            // No match keys go with an archive, unlike a confirm or an unlink. The toast is passed
            // along and shown only once the answer is stored.
            answer(SyncLinkedInAnswer::Kind::archive, url, std::nullopt,
                   LinkedInMacCopy::archivedToast(row.row().name));
            return;
        case LinkedInActionItem::openOnLinkedIn:
            openProfile(url);
            return;
        case LinkedInActionItem::undoAuto:
            undoAuto(row);
            return;
    }
}

void LinkedInMacModel::openProfile(const std::string& url) {
    const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("handoff.profile", url);
    if (!ticket) return;
    // With no Chrome profile to offer, no directory is passed on and the url still goes to the
    // door.
    auto profile = offeredChromeProfile();
    if (LinkedInReachOutSend::openProfile(
            url, *door_, profile ? std::optional<std::string>(profile->directory) : std::nullopt) ==
        LinkedInReachOutSend::Handed::notOpened)
        sayNotOpened(url);
}

// Takes no ticket, so repeated calls each open the page; the result tells the caller whether it
// opened, and a failure has already been said.
bool LinkedInMacModel::openWebPage(const std::string& url) {
    if (door_->open(url)) return true;
    sayNotOpened(url);
    return false;
}

void LinkedInMacModel::sayNotOpened(const std::string& link) {
    setToast(std::string(MacOrbitMapCopy::handoffNotOpened(link.substr(0, link.find(':')))));
}

void LinkedInMacModel::addType(const LinkedInListRow& row, bool placing) {
    // The orbit's own rows, read here: the shared copy may not be made yet.
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    static const std::vector<MacPersonRow> nobody;
    // With no orbit an empty list is passed, so the route is still decided from the row. Only the
    // pickType route opens the picker; the other two end in a toast.
    auto route = LinkedInAddTypeRoute::decide(row, orbit ? orbit->rows() : nobody);
    switch (route.kind) {
        case LinkedInAddTypeRoute::Kind::pickType:
            setTypePicker(TypePickTarget{row.id(), route.person, placing});
            break;
        case LinkedInAddTypeRoute::Kind::placeOnPhone:
            setToast(std::string(LinkedInMacCopy::addTypeOnPhone));
            break;
        case LinkedInAddTypeRoute::Kind::notFoundHere:
            setToast(std::string(LinkedInMacCopy::addTypeNotFound));
            break;
    }
}

void LinkedInMacModel::cancelTypePicker() {
    if (!sheets_.typePicker()) return;
    // Copied before the picker is cleared on the next line, because the id is still needed to find
    // the person's lines.
    const std::string person = sheets_.typePicker()->person;
    setTypePicker(std::nullopt);
    // A Type picked without a ring was never sent: its line goes again. The picker's questions
    // close too, the kind question with them, even when the person is gone.
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    if (!orbit) return;
    // The layers are gathered before the edit, so no line is removed while the lines are being
    // walked. A person with layer X ringed and layer Y unringed loses only Y.
    std::vector<Layer> unringed;
    if (const MacPersonRow* row = orbit->placing().row(person))
        for (const MacLine& line : row->lines)
            if (!line.ring) unringed.push_back(line.layer);
    orbit->editPlacing([&](MacPlacing& placing) {
        placing.closeKindAsk();
        placing.closePicker();
        for (Layer layer : unringed) placing.remove(person, layer);
    });
}

void LinkedInMacModel::addToContacts(const LinkedInRow& row) {
    const LinkedInContactCard card = LinkedInContactCard::of(row);
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.addToContacts", row.profileURL);
    if (!ticket) return;
    // The card's file is written on the pool and opened back on the window's thread. The ticket is
    // held until the toast is set, so a second ask for the same profile cannot write alongside the
    // first.
    actOnPool<std::optional<std::filesystem::path>>(
        std::move(*ticket),
        [folder = contactsFolder_, vCard = card.vCard(),
         name = card.fileName()]() -> std::optional<std::filesystem::path> {
            return LinkedInLiveDoor::writeCard(folder, name, vCard);
        },
        [](LinkedInMacModel& self, std::optional<std::filesystem::path> file) {
            // No file means the write failed, and the check keeps the empty path from being
            // opened. A failed write and a failed open share the same words.
            const bool opened = file && self.door_->openInContacts(*file);
            self.setToast(std::string(
                words(opened ? LinkedInContactsOutcome::opened : LinkedInContactsOutcome::failed)));
        });
}

std::vector<MacPersonRow> LinkedInMacModel::otherCards(const LinkedInRecord& record) const {
    return phonePeople_.othersThan(record.otherKeys, record.matchKeys);
}

std::vector<LinkedInPhonePerson> LinkedInMacModel::alternatives(const LinkedInListRow& row,
                                                                std::size_t limit) const {
    // Runs directly on the caller's thread, without a ticket and without waiting for queued engine
    // actions, over the phone people held now.
    return backend_->engine.alternatives(row, phonePeople_.people(), limit);
}

}  // namespace plimsy
