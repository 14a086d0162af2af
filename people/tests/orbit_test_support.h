// Short builders for the orbit rules' tests: signals and cards with only the fields a case
// needs, written as one chained expression.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "people/base/date.h"
#include "people/model/contact_record.h"
#include "people/model/signal_totals.h"

namespace plimsy::testing {

class Sig {
public:
    Sig& calls(std::int64_t n) { return set(s_.calls, n); }
    Sig& callsOut(std::int64_t n) { return set(s_.callsOut, n); }
    Sig& msgs(std::int64_t n) { return set(s_.msgs, n); }
    Sig& msgsFromMe(std::int64_t n) { return set(s_.msgsFromMe, n); }
    Sig& events(std::int64_t n) { return set(s_.calendarEvents, n); }
    Sig& weekdayDay(std::int64_t n) { return set(s_.calendarWeekdayDay, n); }
    Sig& eveningWeekend(std::int64_t n) { return set(s_.calendarEveningWeekend, n); }
    Sig& dyadic(std::int64_t n) { return set(s_.calendarDyadic, n); }
    Sig& recurringGroup(std::int64_t n) { return set(s_.calendarRecurringGroup, n); }
    Sig& screenshots(std::int64_t n) { return set(s_.screenshotHits, n); }
    Sig& groupChats(std::int64_t n) { return set(s_.groupChats, n); }
    Sig& plans(std::int64_t n) { return set(s_.plimsySignals, n); }
    Sig& lastAt(std::int64_t day) { return set(s_.lastAt, DayNumber{day}); }
    Sig& macCreatedAt(std::int64_t day) { return set(s_.macCreatedAt, DayNumber{day}); }
    Sig& msgs90d(std::int64_t n) { return set(s_.msgs90d, n); }
    Sig& lastMessageAt(std::int64_t day) { return set(s_.lastMessageAt, DayNumber{day}); }

    operator SignalTotals() const { return s_; }  // NOLINT: the point of the builder

private:
    template <class F, class V>
    Sig& set(F& field, V value) {
        field = value;
        return *this;
    }
    SignalTotals s_;
};

class Card {
public:
    explicit Card(std::string identifier = "card") { r_.identifier = std::move(identifier); }
    Card& given(std::string v) { return set(r_.givenName, std::move(v)); }
    Card& family(std::string v) { return set(r_.familyName, std::move(v)); }
    Card& middle(std::string v) { return set(r_.middleName, std::move(v)); }
    Card& suffix(std::string v) { return set(r_.nameSuffix, std::move(v)); }
    Card& org(std::string v) { return set(r_.organization, std::move(v)); }
    Card& title(std::string v) { return set(r_.jobTitle, std::move(v)); }
    Card& phones(std::vector<std::string> v) { return set(r_.phones, std::move(v)); }
    Card& emails(std::vector<std::string> v) { return set(r_.emails, std::move(v)); }
    Card& urls(std::int64_t n) { return set(r_.urlCount, n); }
    Card& related(std::string label, std::string name) {
        r_.relatedNames.push_back(RelatedName{std::move(label), std::move(name)});
        return *this;
    }
    Card& image() { return set(r_.hasImage, true); }
    Card& created(Date date) { return set(r_.createdAt, std::optional<Date>(date)); }

    operator ContactRecord() const { return r_; }  // NOLINT: the point of the builder

private:
    template <class F, class V>
    Card& set(F& field, V value) {
        field = std::move(value);
        return *this;
    }
    ContactRecord r_;
};

// Pins ICU's default locale and time zone (what "current" means to the wording code) for
// the life of the object, then puts the earlier ones back.
class PinnedLocale {
public:
    PinnedLocale(const std::string& locale, const std::string& zoneId);
    ~PinnedLocale();
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

private:
    std::string previousLocale_;
    std::string previousZone_;
};

// Midnight UTC of a day number, plus some hours.
inline Date dayAt(std::int64_t day, double hours = 0) {
    return Date::since1970(day * 86400.0 + hours * 3600.0);
}

}  // namespace plimsy::testing
