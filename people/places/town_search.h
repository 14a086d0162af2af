// The US town directory: every place of the resource file "us_towns.json" (schema
// "plimsy-us-towns/1"), largest first, found by what the user is typing or by exact name, and
// labelled with its state where the name is borne in several states.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "people/base/errors.h"

namespace plimsy {

// A town file of the wrong shape ("not a town list") or another schema ("schema " + found).
class TownListError : public Error {
public:
    using Error::Error;
};

class TownSearch {
public:
    struct Place {
        std::string name;
        std::string state;
        std::int64_t population = 0;
        std::string key;  // MemberTag::key of the name

        Place() = default;
        Place(std::string name, std::string state, std::int64_t population);
        // state + "|" + key
        std::string id() const { return state + "|" + key; }
        bool operator==(const Place&) const = default;
    };

    struct Match {
        Place place;
        std::string label;
        bool preferred = false;
        std::string id() const { return place.id(); }
        bool operator==(const Match&) const = default;
    };

    struct Result {
        std::vector<Match> top;
        std::vector<Match> more;
        std::vector<Match> all() const;
        bool operator==(const Result&) const = default;
    };

    static constexpr std::string_view schema = "plimsy-us-towns/1";
    static constexpr int defaultLimit = 12;

    TownSearch() = default;
    explicit TownSearch(std::vector<Place> places);
    // Reads a town file; rows that are not [name, state, whole population, ...] are skipped.
    // Throws json::JsonError for text that is not JSON, TownListError otherwise.
    static TownSearch decode(std::string_view bytes);
    static const TownSearch& empty();
    // The application's directory, read once on first use (thread-safe); empty when the file is
    // missing, unreadable or rejected.
    static const TownSearch& bundled();

    // Largest first; equal populations in the order given.
    const std::vector<Place>& places() const { return places_; }
    // Keys borne in two or more different states.
    const std::unordered_set<std::string>& shared() const { return shared_; }

    // Places whose key starts with the typed text's key: the preferred (by key, and in the
    // preferred state when one is given), then exact names, then longer names, each largest
    // first; the first `limit` in top (none below 1), the rest in more.
    Result search(std::string_view text, const std::vector<std::string>& preferred,
                  const std::optional<std::string>& preferredState, int limit) const;
    // The name, with ", " and the state when the key is shared.
    std::string label(const Place& place) const;
    // The places whose key equals the name's key, largest first.
    std::vector<Place> townsNamed(std::string_view name) const;
    // Whether the key of `whole` holds the key of the cleaned `part` (false for a blank part).
    static bool matchesAnyPart(std::string_view whole, std::string_view part);

private:
    const std::vector<std::uint32_t>* bucketOf(const std::string& key) const;

    std::vector<Place> places_;
    std::unordered_set<std::string> shared_;
    // The first character of a key to the positions of the places whose key starts with it.
    std::unordered_map<std::string, std::vector<std::uint32_t>> buckets_;
};

}  // namespace plimsy
