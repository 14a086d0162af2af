// Invented people in one hand-written file, "people.json", for development tools and tests:
// cards, the phone's placements, names, labels, flags and crews, per-handle signals and group
// chats, from which the same rows, mirror and crews list as a live load come. Only read; the
// application itself never opens it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "people/base/bytes.h"
#include "people/base/date.h"
#include "people/mirror/sync_mirror.h"
#include "signals/cards/mac_people.h"
#include "signals/synchost/mac_plimsy_crews.h"

namespace plimsy {

struct MacPeopleFixture {
    static constexpr const char* fileName = "people.json";

    struct Card {
        std::string first;
        std::string last;
        std::optional<std::string> company;
        std::optional<std::string> city;
        std::vector<std::string> handles;  // as written on a card
        std::optional<Bytes> photo;
        std::optional<std::int64_t> addedDaysAgo;
    };
    struct Placed {
        std::vector<std::string> handles;
        Layer layer = Layer::friend_;
        Ring ring = Ring::inner;
        std::optional<Pull> pull;
        std::optional<std::string> firstName;
        std::optional<std::vector<std::string>> tags;
        std::optional<std::string> phoneCity;
        std::optional<std::string> context;
        std::optional<Bytes> photo;  // only with firstName
    };
    struct Crew {
        std::string name;
        std::vector<std::string> handles;
        std::optional<std::int64_t> others;
    };
    struct Flag {
        std::vector<std::string> handles;
        SyncFlag::Kind kind = SyncFlag::Kind::deferred;
    };
    struct Signal {
        std::string handle;
        std::int64_t msgs90d = 0;
        std::optional<std::string> lastDay;
        std::optional<std::int64_t> msgs;
        std::optional<std::string> lastAt;  // ISO 8601 with a zone, no fraction
    };
    struct Group {
        std::optional<std::string> name;
        std::vector<std::string> handles;
        std::optional<std::int64_t> daysAgo;
    };

    std::string salt;
    std::vector<Card> cards;
    std::vector<Placed> placed;
    std::vector<Flag> flags;
    std::vector<Signal> signals;
    std::optional<std::vector<Crew>> crews;
    std::optional<std::vector<Group>> groups;

    struct Built {
        std::vector<MacPersonRow> rows;
        MacPeopleStats stats;
        SyncMirror mirror;
    };

    // Reads "people.json" in the folder. Throws the file error (std::runtime_error naming the
    // file) or json::JsonError naming the missing or bad key; nothing is partly loaded.
    static MacPeopleFixture load(const std::filesystem::path& folder);
    // Decodes the file's text; the same errors as load.
    static MacPeopleFixture decode(std::string_view text);

    // The rows, statistics and mirror. `now` dates the records and ages; the join itself runs
    // at the current time. Never fails.
    Built rows(Date now) const;
    // The crews as the Crews page lists them, named from the fixture's cards.
    std::vector<MacPlimsyCrew> plimsyCrews(Date now) const;
};

}  // namespace plimsy
