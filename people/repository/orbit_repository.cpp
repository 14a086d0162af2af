/*
 * Supplies the bodies a store inherits for the operations it doesn't override. They come in three
 * sorts: those that throw through unsupported() or with a more specific error, those that quietly
 * give a neutral answer or do nothing, and those that work their answer out from other operations.
 * The last sort calls through virtual dispatch, so it starts working once the store overrides what
 * it builds on, and until then passes on whatever that operation throws. A getter and its setter
 * usually have to be overridden together.
 */
#include "people/repository/orbit_repository.h"

#include <string_view>

#include "people/base/crypto.h"
#include "people/cards/message_address.h"
#include "people/headstart/head_start_preview.h"
#include "people/headstart/pairing.h"
#include "people/model/contact_record.h"
#include "people/orbit/suggestion.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"
#include "people/reconnect/send_app.h"
#include "people/repository/card_choices.h"
#include "people/repository/crew.h"
#include "people/repository/crew_change_stream.h"
#include "people/repository/crew_uniqueness.h"
#include "people/repository/imports.h"
#include "people/repository/orbit_entries.h"
#include "people/repository/orbit_error.h"
#include "people/repository/people_filter.h"
#include "people/repository/picker.h"
#include "people/repository/placed_tally.h"
#include "people/repository/progress.h"
#include "people/repository/queue_card.h"
#include "people/repository/reach.h"
#include "people/repository/save_to_account.h"
#include "people/repository/shared_item.h"
#include "people/repository/unsaved_pile.h"
#include "people/repository/unsupported_operation.h"
#include "people/repository/whatsapp_chat.h"
#include "people/sync/book_counts.h"

namespace plimsy {

namespace {

// Being [[noreturn]], it lets bodies with a return type end in this call without a return
// statement. The name passed in is what tells the caller which operation was refused.
[[noreturn]] void unsupported(std::string_view operation) {
    throw UnsupportedOperation(operation);
}

}  // namespace

std::int64_t OrbitRepository::headSize() {
    unsupported("headSize()");
}

std::int64_t OrbitRepository::placedCount() {
    unsupported("placedCount()");
}

std::vector<QueueCard> OrbitRepository::nextBatch(std::int64_t) {
    unsupported("nextBatch()");
}

// Throws rather than giving nothing, because an empty optional already means that the person has
// no card. The other throwing operations that return an optional keep the two cases apart in the
// same way.
std::optional<QueueCard> OrbitRepository::card(const std::string&) {
    unsupported("card()");
}

std::vector<Placement> OrbitRepository::placements(const std::string&) {
    unsupported("placements()");
}

std::vector<OrbitEntry> OrbitRepository::orbit(const OrbitFilter&) {
    unsupported("orbit()");
}

std::vector<ExcludedEntry> OrbitRepository::excluded() {
    unsupported("excluded()");
}

std::optional<Bytes> OrbitRepository::thumbnail(const std::string&) {
    unsupported("thumbnail()");
}

std::string OrbitRepository::headStartCode() {
    unsupported("headStartCode()");
}

std::optional<Date> OrbitRepository::startOverUndoExpiry() {
    unsupported("startOverUndoExpiry()");
}

Placement OrbitRepository::place(const std::string&, Layer, Ring) {
    unsupported("place()");
}

Placement OrbitRepository::setPull(const std::string&, Layer, std::optional<Pull>) {
    unsupported("setPull()");
}

void OrbitRepository::remove(const std::string&, Layer) {
    unsupported("remove()");
}

// Has an exception type of its own instead of going through unsupported(), so a caller can catch
// this case by itself.
Placement OrbitRepository::setBusinessKind(const std::string&, std::optional<BusinessKind>) {
    throw BusinessKindUnsupported();
}

std::vector<Placement> OrbitRepository::accept(const std::string&) {
    unsupported("accept()");
}

void OrbitRepository::skip(const std::string&) {
    unsupported("skip()");
}

void OrbitRepository::restore(const std::string&) {
    unsupported("restore()");
}

void OrbitRepository::beginSession() {
    unsupported("beginSession()");
}

void OrbitRepository::endSession(std::int64_t, std::int64_t) {
    unsupported("endSession()");
}

void OrbitRepository::clearLayer(Layer) {
    unsupported("clearLayer()");
}

void OrbitRepository::startOver() {
    unsupported("startOver()");
}

void OrbitRepository::undoStartOver() {
    unsupported("undoStartOver()");
}

void OrbitRepository::resetAll() {
    unsupported("resetAll()");
}

ContactsImportSummary OrbitRepository::importContacts(const ImportProgressHandler&) {
    unsupported("importContacts()");
}

CalendarImportSummary OrbitRepository::importCalendar(const ImportProgressHandler&) {
    unsupported("importCalendar()");
}

// Doesn't fall back on the overload that takes bytes: a store that overrides only that one still
// throws here. "(file)" in the message tells the two apart. Overriding one overload in a derived
// class also hides the other from calls made through that class, unless a using declaration brings
// it back.
HeadStartImportResult OrbitRepository::importHeadStart(const std::filesystem::path&) {
    unsupported("importHeadStart(file)");
}

void OrbitRepository::writeSpikeMetrics(const std::filesystem::path&) {
    unsupported("writeSpikeMetrics()");
}

// Answers 0 rather than throwing, even though beginSession() and endSession() throw by default.
std::int64_t OrbitRepository::sessionsCompleted() {
    return 0;
}

// Reports onboarding as finished, so a caller that goes by done sees no step left to run on a
// store that doesn't track it.
OnboardingFlags OrbitRepository::onboardingFlags() {
    return OnboardingFlags{.done = true, .step = std::nullopt, .macOfferDismissed = 0};
}

// What is set here is dropped, and onboardingFlags() goes on giving its fixed answer. A store that
// overrides only the getter would lose every change without an error.
void OrbitRepository::setOnboardingFlags(const OnboardingFlags&) {}

std::set<std::string> OrbitRepository::skippedLastTime() {
    return {};
}

std::vector<std::string> OrbitRepository::headStartPeople() {
    return {};
}

std::optional<MemberName> OrbitRepository::memberName() {
    unsupported("memberName()");
}

void OrbitRepository::setMemberName(const std::string&, const std::string&) {
    unsupported("setMemberName()");
}

WeekSoFar OrbitRepository::weekSoFar() {
    unsupported("weekSoFar()");
}

RankCheck OrbitRepository::rankCheck(const std::filesystem::path&) {
    unsupported("rankCheck()");
}

std::optional<RankCheck> OrbitRepository::lastRankCheck() {
    unsupported("lastRankCheck()");
}

void OrbitRepository::markAsMe(const std::string&) {
    unsupported("markAsMe()");
}

PersonReach OrbitRepository::reach(const std::string&) {
    unsupported("reach()");
}

std::vector<Crew> OrbitRepository::crews() {
    unsupported("crews()");
}

std::optional<Crew> OrbitRepository::crew(const std::string&) {
    unsupported("crew()");
}

std::vector<Crew> OrbitRepository::searchCrews(const std::string&) {
    unsupported("searchCrews()");
}

Crew OrbitRepository::saveCrew(const std::optional<std::string>&, const std::vector<std::string>&) {
    unsupported("saveCrew()");
}

Crew OrbitRepository::saveSmartCrew(const std::optional<std::string>&, const PeopleFilter&) {
    unsupported("saveSmartCrew()");
}

void OrbitRepository::renameCrew(const std::string&, const std::string&) {
    unsupported("renameCrew()");
}

void OrbitRepository::setCrewMembers(const std::string&, const std::vector<std::string>&) {
    unsupported("setCrewMembers()");
}

void OrbitRepository::setCrewFilter(const std::string&, const PeopleFilter&) {
    unsupported("setCrewFilter()");
}

void OrbitRepository::deleteCrew(const std::string&) {
    unsupported("deleteCrew()");
}

void OrbitRepository::setShowInShareSheet(const std::string&, bool) {
    unsupported("setShowInShareSheet()");
}

void OrbitRepository::setWhatsAppLink(const std::string&, const std::optional<std::string>&) {
    unsupported("setWhatsAppLink()");
}

// Silent where the crew edits around it throw, so a caller gets no sign that the star was not
// kept, nor an unknownCrew for a wrong id.
void OrbitRepository::setCrewStarred(const std::string&, bool) {}

Crew OrbitRepository::keepAsCrew(const std::string&, const std::optional<std::string>&) {
    unsupported("keepAsCrew()");
}

std::vector<Crew> OrbitRepository::recentSends() {
    unsupported("recentSends()");
}

// The overload that takes addresses ends up here by default, so overriding this one is enough to
// make both record a send.
Send OrbitRepository::recordSend(const std::vector<std::string>&, PayloadKind,
                                 const std::optional<std::string>&, const std::optional<std::string>&) {
    unsupported("recordSend()");
}

std::optional<CrewDrift> OrbitRepository::crewDrift(const std::string&) {
    unsupported("crewDrift()");
}

std::int64_t OrbitRepository::crewsRevision() {
    unsupported("crewsRevision()");
}

std::shared_ptr<CrewChangeStream> OrbitRepository::crewChanges() {
    unsupported("crewChanges()");
}

std::vector<PickerRow> OrbitRepository::pickerRows(const PickerQuery&) {
    unsupported("pickerRows()");
}

std::map<std::string, std::string> OrbitRepository::messageAddresses(const std::vector<std::string>&) {
    unsupported("messageAddresses()");
}

PeopleFilter OrbitRepository::defaultShareFilter() {
    unsupported("defaultShareFilter()");
}

void OrbitRepository::setDefaultShareFilter(const PeopleFilter&) {
    unsupported("setDefaultShareFilter()");
}

std::optional<PickerTab> OrbitRepository::starredTab() {
    unsupported("starredTab()");
}

void OrbitRepository::setStarredTab(std::optional<PickerTab>) {
    unsupported("setStarredTab()");
}

HeadStartStatus OrbitRepository::headStartStatus() {
    unsupported("headStartStatus()");
}

void OrbitRepository::purgeAll() {
    unsupported("purgeAll()");
}

// Doesn't ask headStartCode(), which throws by default; the empty code is the sign that there is
// nothing to pair with.
PairingStatus OrbitRepository::pairing() {
    return PairingStatus{.code = "", .legacyCode = std::nullopt, .fullReadExpected = false};
}

// The call is virtual: a store that overrides only pairing() gets its current status back here,
// with the same code as before.
PairingStatus OrbitRepository::pairAgain() {
    return pairing();
}

// Reports the refusal as a verdict and doesn't throw, whereas importing the same bytes below
// throws badHeadStartFile with the same text.
HeadStartPreview OrbitRepository::previewHeadStart(const Bytes&) {
    HeadStartPreview preview;
    preview.verdict = HeadStartPreview::Verdict::unreadable("not supported");
    return preview;
}

HeadStartImportResult OrbitRepository::importHeadStart(const Bytes&) {
    throw OrbitError::badHeadStartFile("not supported");
}

// Succeeds for any id, known or not, and deferred() stays empty afterwards.
void OrbitRepository::deferPerson(const std::string&) {}

void OrbitRepository::undefer(const std::string&) {}

std::vector<DeferredEntry> OrbitRepository::deferred() {
    return {};
}

void OrbitRepository::useAutoCrewName(const std::string&) {}

void OrbitRepository::setThreadPinned(const std::string&, bool) {}

// Keeps the gaps of messageAddresses(): if p1 and p2 are asked for and only p1 has an address, the
// result has one entry, for p1. A caller must look an id up and not assume that it is there.
std::map<std::string, AddressChoice> OrbitRepository::addressChoices(
    const std::vector<std::string>& personIDs) {
    std::map<std::string, AddressChoice> choices;
    // The map returned by the call lives until the loop ends, so the references into it stay
    // valid; the choices get copies.
    for (const auto& [personID, address] : messageAddresses(personIDs)) {
        choices.emplace(
            personID,
            AddressChoice{.address = address, .rule = AddressChoice::Rule::cardLabel, .label = std::nullopt});
    }
    return choices;
}

// The unnamed map of addresses is dropped here, so a store that wants to remember which address
// was used has to override this overload.
Send OrbitRepository::recordSend(const std::vector<std::string>& recipients,
                                 const std::map<std::string, std::string>&, PayloadKind payloadKind,
                                 const std::optional<std::string>& crewID,
                                 const std::optional<std::string>& link) {
    // crewID and link have the same type, so swapping them would still compile; the order must
    // follow the four-argument overload.
    return recordSend(recipients, payloadKind, crewID, link);
}

// Finds nobody whatever the handles, which also makes adoptSavedContact() give nothing until a
// store overrides this.
std::optional<std::string> OrbitRepository::person(const std::vector<NormalizedHandle>&) {
    return std::nullopt;
}

void OrbitRepository::placeFirst(const std::string&) {}

MyCardsMeta OrbitRepository::myCardsMeta() {
    return MyCardsMeta{};
}

void OrbitRepository::setMyCardsMeta(const MyCardsMeta&) {}

std::vector<WhatsAppChat> OrbitRepository::whatsAppChats() {
    return {};
}

// Each call makes a new id, so saving the same link twice gives two different chats. The returned
// value is the only copy: whatsAppChats() stays empty by default.
WhatsAppChat OrbitRepository::saveWhatsAppChat(const std::string& link, const std::string& name) {
    return WhatsAppChat{
        .id = newUuidString(), .link = link, .name = name, .starred = false, .createdAt = Date::now()};
}

void OrbitRepository::renameWhatsAppChat(const std::string&, const std::string&) {}

void OrbitRepository::setWhatsAppChatStarred(const std::string&, bool) {}

void OrbitRepository::deleteWhatsAppChat(const std::string&) {}

std::map<std::string, SendApp> OrbitRepository::sendApps() {
    return {};
}

void OrbitRepository::setSendApp(const std::string&, SendApp) {}

std::map<std::string, CardFields> OrbitRepository::cardFields(const std::vector<std::string>&) {
    return {};
}

void OrbitRepository::setCardFields(const CardFields&, const std::vector<std::string>&) {}

std::vector<SaveToAccount> OrbitRepository::saveToAccounts() {
    return {};
}

// Only looks the person up by handle; nothing from the record is stored. A store that has to take
// the contact in must override this, even if it already overrides person().
std::optional<std::string> OrbitRepository::adoptSavedContact(const ContactRecord& record) {
    return person(record.handles());
}

void OrbitRepository::forgetSavedContact(const std::string&, const std::string&) {}

UnsavedPile OrbitRepository::unsavedPile() {
    return UnsavedPile{};
}

void OrbitRepository::deferUnsaved(const std::string&) {}

void OrbitRepository::undeferUnsaved(const std::string&) {}

void OrbitRepository::markUnsavedAsked(const std::string&) {}

// The ids keep the order of the picker rows, and nothing removes repeats. With the default
// pickerRows() this throws UnsupportedOperation.
std::vector<std::string> OrbitRepository::findPeople(const std::string& text) {
    const PickerQuery query{
        .tab = PickerTab::closest, .filter = PeopleFilter::all, .text = text, .item = std::nullopt};
    std::vector<std::string> ids;
    for (const auto& row : pickerRows(query)) ids.push_back(row.id);
    return ids;
}

ReconnectSettings OrbitRepository::reconnectSettings() {
    return ReconnectSettings{};
}

void OrbitRepository::setReconnectSettings(const ReconnectSettings&) {}

std::map<std::string, ReconnectPersonState> OrbitRepository::reconnectStates() {
    return {};
}

void OrbitRepository::setReconnectState(const ReconnectPersonState&) {}

// The day is ignored, as there are no picks to narrow down.
std::vector<ReconnectPick> OrbitRepository::reconnectPicks(const std::string&) {
    return {};
}

void OrbitRepository::saveReconnectPick(const ReconnectPick&) {}

std::vector<ReconnectPerson> OrbitRepository::reconnectPeople() {
    return {};
}

CardLinePrefs OrbitRepository::cardLines(const std::string&) {
    return CardLinePrefs{};
}

void OrbitRepository::setCardLines(const std::string&, const CardLinePrefs&) {}

// orbit() has an entry for each placement, so the ids go through a set to count people and not
// placements: p1 on two Types and p2 on one make three entries but a total of 2.
PlacedTally OrbitRepository::placedTally(Date) {
    std::set<std::string> placed;
    for (const auto& entry : orbit(OrbitFilter::all)) placed.insert(entry.placement.personID());
    // The time isn't looked at, so since is 0 even when people were placed after it. The cast is
    // explicit because braces refuse a narrowing conversion from the unsigned size.
    return PlacedTally{.total = static_cast<std::int64_t>(placed.size()), .since = 0};
}

// mac and sendsThisMonth are left empty, not 0, so a reader can tell a missing figure from a count
// of zero.
PhoneBookCounts OrbitRepository::bookCounts(Date) {
    return PhoneBookCounts{.mac = std::nullopt, .synced = false, .sendsThisMonth = std::nullopt};
}

// Not virtual, so the rule against repeated crews is the same for every store. With the default
// crews() it throws before anything is saved.
CrewSaveOutcome OrbitRepository::saveCrewChecked(const std::optional<std::string>& name,
                                                 const std::vector<std::string>& members) {
    // The clash is looked for first, with the name as given, and returning here is what keeps
    // saveCrew() from running. The comparison is with the crews as crews() gave them at that
    // moment.
    if (auto found = CrewUniqueness::clash(name, members, crews())) return {std::move(*found)};
    // A name of nothing but white space is no name.
    const auto saved = CrewUniqueness::key(name) ? name : std::nullopt;
    // key() above serves only as a test, so a real name is saved as typed and not in its key form.
    // A name of two spaces becomes no name, and the crew is saved without one.
    return {saveCrew(saved, members)};
}

}  // namespace plimsy
