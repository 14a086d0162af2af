/*
 * Works out contact facts about a person from recorded moments and the caller's clock. The Mac's
 * last text, the last Plimsy send and the reach-out kept in the person's state feed both the last
 * contact and the evidence line, while the channel compares sends alone. Nothing is stored here;
 * each result depends on the arguments.
 */
#include "people/reconnect/reconnect_contact.h"

#include <algorithm>
#include <cstdio>

#include "people/reconnect/reconnect_notice.h"

namespace plimsy::ReconnectEngine {

namespace {

std::optional<Date> later(std::optional<Date> a, std::optional<Date> b) {
    if (!a) return b;
    if (!b) return a;
    return std::max(*a, *b);
}

}  // namespace

std::string dayKey(Date date, const Calendar& calendar) {
    CivilDate day = calendar.day(date);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(day.year), day.month,
                  day.day);
    return text;
}

std::optional<Date> lastContact(const ReconnectPerson& person, const ReconnectPersonState* state) {
    return later(later(person.macLastTexted, person.lastPlimsySend),
                 state ? state->lastReachedOutAt : std::nullopt);
}

ReconnectEvidence evidence(const ReconnectPerson& person, const ReconnectPersonState* state, bool hasMac,
                           Date now) {
    auto source = hasMac ? ReconnectEvidenceSource::mac : ReconnectEvidenceSource::phoneOnly;
    // Without a Mac its last text is ignored, even when the person carries one.
    std::optional<Date> send =
        hasMac ? later(person.macLastTexted, person.lastPlimsySend) : person.lastPlimsySend;
    // A reach-out must be strictly later to win, so at equal moments the send is the one
    // described.
    if (state && state->lastReachedOutAt && (!send || *state->lastReachedOutAt > *send))
        return {ReconnectWords::reached(now.secondsSince1970 - state->lastReachedOutAt->secondsSince1970),
                source};
    if (!send)
        return {std::string(hasMac ? ReconnectWords::noMacTexts : ReconnectWords::noPlimsySend), source};
    double since = now.secondsSince1970 - send->secondsSince1970;
    return {hasMac ? ReconnectWords::lastTexted(since) : ReconnectWords::sincePlimsySend(since), source};
}

SendApp channel(const ReconnectPerson& person, const ReconnectPersonState* state,
                std::optional<SendApp> defaultApp) {
    std::optional<Date> whatsApp = state ? state->whatsAppSentAt : std::nullopt;
    if (!person.lastPlimsySend) return whatsApp ? SendApp::whatsApp : defaultApp.value_or(SendApp::messages);
    if (!whatsApp) return SendApp::messages;
    // Equal moments go to Messages.
    return *whatsApp > *person.lastPlimsySend ? SendApp::whatsApp : SendApp::messages;
}

Date snoozedUntil(std::int64_t days, Date now, const Calendar& calendar) {
    Date today = calendar.startOfDay(now);
    // Zero or negative days count as one: a snooze of 0 days ends at the start of tomorrow.
    if (auto until = calendar.addingDays(today, std::max<std::int64_t>(days, 1))) return *until;
    return today.adding(static_cast<double>(days) * 86400.0);
}

}  // namespace plimsy::ReconnectEngine
