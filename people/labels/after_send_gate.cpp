/*
 * Decides whether a send should be followed by the tagging question and keeps the count of sends
 * since the last one. Both entry points share the same checks, but shouldAsk judges the stored
 * count while afterSend adds the current send first.
 */
#include "people/labels/after_send_gate.h"

#include "people/base/saturating.h"

namespace plimsy::AfterSendGate {

namespace aftersend_detail {

bool askedToday(const TagsSettings& settings, Date now, const Calendar& calendar) {
    return settings.lastAskedAt && calendar.isSameDay(*settings.lastAskedAt, now);
}

bool choiceAsks(const TagsSettings& settings, std::int64_t sends) {
    switch (settings.askAfterSend) {
        case AskAfterSend::always:
            return true;
        case AskAfterSend::never:
            return false;
        case AskAfterSend::everyFewSends:
            return sends >= everyFew;
    }
    return false;
}

}  // namespace aftersend_detail

bool shouldAsk(const TagsSettings& settings, Date now, const Calendar& calendar) {
    if (!settings.enabled || aftersend_detail::askedToday(settings, now, calendar)) return false;
    return aftersend_detail::choiceAsks(settings, settings.sendsSinceAsk);
}

Outcome afterSend(const TagsSettings& settings, Date now, const Calendar& calendar) {
    Outcome out{settings, false};
    out.settings.sendsSinceAsk = saturatingAdd(out.settings.sendsSinceAsk, 1);
    // The raised count is returned even when nothing is asked, so the caller must keep
    // out.settings. With everyFew at 3, a stored count of 2 becomes 3 here and asks, whereas
    // shouldAsk on the same settings says no.
    if (!settings.enabled || aftersend_detail::askedToday(settings, now, calendar) ||
        !aftersend_detail::choiceAsks(settings, out.settings.sendsSinceAsk))
        return out;
    out.settings.lastAskedAt = now;
    out.settings.sendsSinceAsk = 0;
    out.ask = true;
    return out;
}

}  // namespace plimsy::AfterSendGate
