// A people store for the placing and card tests: answers the few operations those steps ask,
// writes down every call in order, and fails any call named in `failing`.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "people/contacts/source_access.h"
#include "people/labels/person_city.h"
#include "people/orbit/calendar_aggregate.h"
#include "people/labels/tags_repository.h"
#include "people/labels/tags_settings.h"
#include "people/repository/card_choices.h"
#include "people/repository/imports.h"
#include "people/repository/orbit_entries.h"
#include "people/repository/orbit_repository.h"
#include "people/repository/queue_card.h"
#include "people/repository/reach.h"

namespace plimsy::placingtest {

// Implements both repository interfaces in one object, so a test can pass the same store for each
// and get a single call list that shows how calls to the two interleave. Answers are plain public
// fields, returned as copies, so asking twice gives the same result until the test changes them.
class PlacingTestStore : public OrbitRepository, public TagsRepository {
public:
    // Holds the bare name, or the name and the person id, as in "reach me2". It grows until the
    // test clears it.
    std::vector<std::string> calls;
    std::set<std::string> failing;  // call names ("reach", "excluded", ...) that throw

    std::vector<ExcludedEntry> excludedAnswer;
    MyCardsMeta metaAnswer;
    // An id without an entry gives an empty reach, whereas cards and photos answer with no value.
    std::map<std::string, PersonReach> reaches;
    std::map<std::string, QueueCard> cards;
    std::map<std::string, Bytes> photos;
    TagsSettings settingsAnswer;
    std::vector<CityCandidate> candidatesAnswer;

    // The four access calls are noexcept, so they cannot take part in the failures: a throw would
    // end the process. They are not recorded either.
    ContactsAccess contactsAccess() noexcept override { return ContactsAccess::full; }
    CalendarAccess calendarAccess() noexcept override { return CalendarAccess::full; }
    ContactsAccess requestContactsAccess() noexcept override { return ContactsAccess::full; }
    CalendarAccess requestCalendarAccess() noexcept override { return CalendarAccess::full; }

    std::vector<ExcludedEntry> excluded() override {
        note("excluded");
        return excludedAnswer;
    }
    MyCardsMeta myCardsMeta() override {
        note("myCardsMeta");
        return metaAnswer;
    }
    PersonReach reach(const std::string& personID) override {
        note("reach", personID);
        const auto found = reaches.find(personID);
        return found == reaches.end() ? PersonReach{} : found->second;
    }
    std::optional<QueueCard> card(const std::string& personID) override {
        note("card", personID);
        const auto found = cards.find(personID);
        // The explicit optional is needed because nullopt and a plain card have no common type for
        // the conditional.
        return found == cards.end() ? std::nullopt : std::optional<QueueCard>(found->second);
    }
    std::optional<Bytes> thumbnail(const std::string& personID) override {
        note("thumbnail", personID);
        const auto found = photos.find(personID);
        return found == photos.end() ? std::nullopt : std::optional<Bytes>(found->second);
    }
    TagsSettings tagsSettings() override {
        note("tagsSettings");
        return settingsAnswer;
    }
    std::vector<CityCandidate> cityCandidates() override {
        note("cityCandidates");
        return candidatesAnswer;
    }

private:
    // Has to run before the answer is built, so that a failing call returns nothing.
    void note(const std::string& name, const std::string& argument = {}) {
        // Recorded before the throw, so failed calls appear in the list too.
        calls.push_back(argument.empty() ? name : name + " " + argument);
        // Compares the bare name: "reach" fails for every person, and "reach me" would match
        // nothing.
        if (failing.contains(name)) throw std::runtime_error(name + " failed");
    }
};

}  // namespace plimsy::placingtest
