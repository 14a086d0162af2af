// The people of the user's book as a trip sees them, indexed by town and by mobile area code, so
// that the pool of a trip place (its residents, and the people without a town whose mobile number
// carries one of its codes) comes from the people under the place's keys alone; and the filter
// that narrows a pool by Type, Ring and tags. A book is built once and never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/model/placement.h"
#include "people/plans/trip_areas.h"
#include "people/repository/crew_member.h"

namespace plimsy {

class AreaCodeIndex;
struct CityCandidate;
struct PickerRow;

struct TripPerson {
    std::string personID;
    std::string displayName;
    std::string givenName;  // may be empty
    bool hasPhoto = false;
    std::vector<Placement> placements;
    std::optional<std::string> town;  // as typed, possibly with a state code
    std::optional<std::string> code;  // the area code of the mobile number
    std::vector<std::string> tags;

    // From a picker row, the person's city candidate (its saved city is the town; its mobile
    // number, by the mobile-number rule, gives the code) and tags.
    static TripPerson fromRow(const PickerRow& row, const std::optional<CityCandidate>& candidate,
                              std::vector<std::string> tags, const AreaCodeIndex& index);

    // As a crew member: no contact identifier; the given name, else the first word of the
    // display name.
    CrewMember member() const;

    bool operator==(const TripPerson&) const = default;
};

struct TripPoolPerson {
    TripPerson person;
    std::optional<std::string> byNumber;  // the area code that brought in someone without a town

    const std::string& id() const { return person.personID; }
    bool operator==(const TripPoolPerson&) const = default;
};

struct TripPool {
    std::vector<TripPoolPerson> people;  // in book order
    std::int64_t live = 0;               // residents
    std::int64_t byNumber = 0;           // brought in by area code
    std::vector<std::string> codes;      // the place's codes that brought in someone, ascending

    static const TripPool& empty();
    std::int64_t count() const { return static_cast<std::int64_t>(people.size()); }
    bool isEmpty() const { return people.empty(); }
    bool operator==(const TripPool&) const = default;
};

struct TripFilter {
    std::set<Layer> layers;
    std::set<Ring> rings;
    std::set<std::string> tags;  // compared by city key
    bool notPlaced = false;      // people with no placement pass

    // Every Type, the inner and second rings, no tags, placed people only.
    static const TripFilter& standard();
    // With tags, a tag of the person must share a filter tag's key; then an unplaced person
    // passes exactly when notPlaced is set, a placed one when one placement has both its Type
    // and its Ring in the sets.
    bool admits(const TripPerson& person) const;
    // The pool people whose person passes, in order.
    std::vector<TripPoolPerson> apply(const std::vector<TripPoolPerson>& people) const;

    bool operator==(const TripFilter&) const = default;
};

class TripBook {
public:
    struct OwnTown {
        std::string name;  // as parsed
        std::optional<std::string> state;
        std::int64_t people = 0;
        bool operator==(const OwnTown&) const = default;
    };

    TripBook() = default;
    // One pass: a person with a usable town is filed under its city key (and its state, when it
    // names one); a person without one under their area code, if any.
    explicit TripBook(std::vector<TripPerson> people);

    const std::vector<TripPerson>& people() const { return people_; }
    // The book's towns with their head counts, once per state written: most people first, then
    // by name.
    const std::vector<OwnTown>& ownTowns() const { return ownTowns_; }

    // nullptr when no one has the id (the later of two people sharing an id wins).
    const TripPerson* person(const std::string& personID) const;
    // Residents of the place's cities (a state filters only residents whose town names one),
    // then the people under its codes, in book order.
    TripPool pool(const TripPlace& place) const;
    // The length of pool(place).people, without building it.
    std::int64_t count(const TripPlace& place) const;

private:
    std::vector<std::size_t> residents(const TripPlace& place) const;

    std::vector<TripPerson> people_;
    std::unordered_map<std::string, std::size_t> byID_;
    std::unordered_map<std::string, std::vector<std::size_t>> byTown_;
    std::unordered_map<std::string, std::vector<std::size_t>> byCode_;
    std::unordered_map<std::size_t, std::string> townState_;
    std::vector<OwnTown> ownTowns_;
};

}  // namespace plimsy
