/*
 * Builds a phone's records from a generated summary and can save them as a paired state folder.
 * Handles become salted keys, and a shared helper turns each key set into placements, names and
 * labels while noting the keys in a list that flags, crews and Reconnect draw on later. Card
 * people must go into that list before phone-only people, since its front part is what Reconnect
 * and most flags use. The finished records are applied once to a scratch mirror to get their
 * counts, then sent as the real push into the mirror that is returned. Saving works on a copy of
 * that mirror and goes through the Mac host.
 */
#include "tools/sample-source/sample_phone_side.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

#include "people/handles/handle_key.h"
#include "signals/headstart/thread_list.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/sample_outside_names.h"
#include "tools/sample-source/sample_phone_reconnect.h"
#include "tools/sample-source/sample_random.h"

namespace plimsy {

namespace sample_phone_detail {

using sample_source::SampleRandom;

// Order matters here: `tailTag` favours the front, so moving a word changes how common it is. The
// length is also the upper limit for `options.tags`.
const std::vector<std::string> kTagWords = {
    "climbing",   "book club", "school",    "neighbours", "running",   "chess",       "choir",
    "work",       "college",   "football",  "yoga",       "church",    "board games", "volunteering",
    "cycling",    "swimming",  "parents",   "startup",    "design",    "music",       "photography",
    "hiking",     "cooking",   "gardening", "travel",     "film",      "tennis",      "pottery",
    "surf",       "ski",       "theatre",   "wine",       "coffee",    "dogs",        "cats",
    "knitting",   "poetry",    "coding",    "investors",  "mentors",   "alumni",      "soccer",
    "basketball", "baseball",  "dance",     "sailing",    "fishing",   "camping",     "art",
    "history",    "languages", "podcast",   "meetup",     "coworking", "jazz",        "opera",
    "marathon",   "triathlon", "crossfit",  "pilates",    "brunch",    "caf\u00e9"};

const std::vector<std::string> kCities = {"San Francisco", "Oakland",     "Brooklyn",   "London",
                                          "Paris",         "Z\u00fcrich", "Austin, TX", "Portland",
                                          "Berlin",        "Lisbon",      "Toronto",    "Seattle"};

const std::vector<std::string> kContexts = {"Met at the climbing gym",
                                            "Roommate in college",
                                            "Worked together at the old startup",
                                            "Neighbour from two doors down",
                                            "Friend of Sam's from the book club",
                                            "Kids go to the same school",
                                            "Met on the trip to Lisbon",
                                            "Introduced by a mentor"};

const std::vector<std::string> kMiddleNames = {"Anne", "Marie", "James", "Lee",
                                               "Rose", "John",  "Grace", "Paul"};

const std::vector<std::string> kCrewNames = {"Climbing crew", "Book club",    "Family",      "Old team",
                                             "Neighbours",    "Running club", "Board games", "Trip 2024"};

// Handles that do not normalize are dropped, so the result can be empty and callers must check
// before using `front()`. The set removes duplicates and sorts by key, which makes the result
// independent of the order of the handles.
std::vector<std::string> keysOf(const std::vector<std::string>& handles, const std::string& salt) {
    std::set<std::string> keys;
    for (const auto& handle : handles)
        if (const auto form = HandleKey::normalize(handle)) keys.insert(HandleKey::key(salt, *form));
    return {keys.begin(), keys.end()};
}

// A long tail: the first tags of the pool come far more often than the last.
std::string tailTag(SampleRandom& random, int pool) {
    // Cubing pulls the draw towards zero. With a pool of 60, 0.5 becomes 0.125 and gives index 7,
    // "work", while 0.9 becomes 0.729 and gives index 43, "baseball".
    const double u = random.unit();
    const auto index = static_cast<std::size_t>(u * u * u * pool);
    return kTagWords[std::min<std::size_t>(index, kTagWords.size() - 1)];
}

// Having no pull is one of the four outcomes, so placements without one turn up as well.
std::optional<Pull> anyPull(SampleRandom& random) {
    switch (random.below(4)) {
        case 0:
            return Pull::leanIn;
        case 1:
            return Pull::letDrift;
        case 2:
            return std::nullopt;
        default:
            return Pull::hold;
    }
}

}  // namespace sample_phone_detail

SamplePhoneSide makeSamplePhoneSide(const SampleSourceSummary& summary, const std::string& salt,
                                    const SamplePhoneSideOptions& options) {
    using namespace sample_phone_detail;
    // One generator feeds the whole function, so an added, removed or moved draw changes the
    // records made after it for the same seed.
    SampleRandom random(options.seed, "phone-side");
    // The time comes from the summary, so the records do not depend on when the sample is made.
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    // Zero or a negative number becomes 1, and a number above the word count becomes the word
    // count.
    const int tagPool = std::clamp(options.tags, 1, static_cast<int>(kTagWords.size()));

    SamplePhoneSide side;
    side.salt = salt;
    SyncItems items;
    // Both optionals must hold a list before the code below adds to them through `->`, which does
    // not check.
    items.crews.emplace();
    items.labels.emplace();
    std::vector<std::vector<std::string>> placedKeys;  // for crews and flags
    const auto outside = [&](const std::string& label) {
        return options.outsideNames ? sample_source::outsideName(label) : label;
    };
    // The turns live outside the helper and are captured by reference, so each person carries on
    // where the last one stopped.
    std::size_t kindTurn = 0;
    std::size_t layerTurn = 0;
    std::size_t ringTurn = 0;

    // `keys` must not be empty, since crews later take the first key of each entry as the member.
    auto placePerson = [&](const std::vector<std::string>& keys, const std::string& first,
                           const std::string& last) {
        // Types in turn so every Type, Ring and kind shows up; a few people in two Types.
        const int types = random.chance(0.15) ? 2 : 1;
        for (int t = 0; t < types; ++t) {
            const Layer layer = allLayers[layerTurn++ % allLayers.size()];
            // The extra 0 or 1 lets the ring drift against the layer, so the two do not stay
            // locked in the same pairs.
            Ring ring = allRings[(ringTurn++ + random.below(2)) % allRings.size()];
            // The first test also skips the draw when the share is 0, so the default leaves the
            // random sequence as it is. The ring's turn has already moved on either way.
            if (options.innerShare > 0 && random.chance(options.innerShare)) ring = Ring::inner;
            std::optional<BusinessKind> kind;
            if (layer == Layer::business && random.chance(0.8))
                kind = allBusinessKinds[kindTurn++ % allBusinessKinds.size()];
            items.placements.emplace_back(keys, layer, ring, anyPull(random),
                                          now.adding(-random.range(0, 86400 * 90)), SyncDevice::phone, kind,
                                          kind.has_value());
        }
        std::optional<std::string> fullName;
        if (!last.empty() && random.chance(0.2))
            fullName = first + " " + random.pick(kMiddleNames) + " " + last;
        if (!first.empty() || fullName)
            items.names.emplace_back(keys, first, std::nullopt, now, SyncDevice::phone, std::nullopt,
                                     fullName);
        std::vector<std::string> tags;
        const int tagCount = static_cast<int>(random.below(4));
        for (int i = 0; i < tagCount; ++i) tags.push_back(outside(tailTag(random, tagPool)));
        std::optional<std::string> city;
        if (random.chance(0.35)) city = outside(random.pick(kCities));
        std::optional<std::string> context;
        if (random.chance(0.2)) context = outside(random.pick(kContexts));
        // A person with no tags, city or context gets no label record at all.
        if (!tags.empty() || city || context)
            items.labels->emplace_back(keys, tags, city, now, SyncDevice::phone, std::nullopt, context);
        // Added once per person, even with two placements, so an index in this list stands for one
        // person.
        placedKeys.push_back(keys);
    };

    // People saved on cards.
    for (const SamplePerson& person : summary.people) {
        if (person.cards == 0) continue;
        std::vector<std::string> handles = person.phones;
        handles.insert(handles.end(), person.emails.begin(), person.emails.end());
        const auto keys = keysOf(handles, salt);
        // Someone with no usable handle is passed over before the draw and so uses up no random
        // number.
        if (keys.empty() || !random.chance(options.placedShare)) continue;
        placePerson(keys, person.firstName, person.lastName);
        ++side.placedCardPeople;
    }
    // Marks where the card people end: entries below this index have cards, those from it on are
    // known to the phone alone.
    const std::size_t cardPlaced = placedKeys.size();

    // People only the phone knows, at reserved addresses.
    for (int i = 0; i < options.phoneOnly; ++i) {
        const std::string handle = "phone.only." + std::to_string(i) + "@example.net";
        side.phoneOnlyHandles.push_back(handle);
        // Odd numbers get no last name. The empty string is not passed through `outside`, which
        // would fill it and defeat the `last.empty()` test.
        placePerson(keysOf({handle}, salt), outside("Phoneonly" + std::to_string(i)),
                    i % 2 == 0 ? outside("Person") : "");
    }

    // Flags: a few deferred, one excluded card person, and the user's own record on the phone.
    if (cardPlaced > 0) {
        // The step of 7 spreads the picks. With 10 card people the deferred ones are 0, 7 and 4,
        // and the excluded one is 5.
        for (std::size_t i = 0; i < std::min<std::size_t>(3, cardPlaced); ++i)
            items.flags.emplace_back(placedKeys[(i * 7) % cardPlaced], SyncFlag::Kind::deferred, std::nullopt,
                                     now, SyncDevice::phone);
        items.flags.emplace_back(placedKeys[cardPlaced / 2], SyncFlag::Kind::excluded,
                                 std::string("not a friend"), now, SyncDevice::phone);
    }
    if (!side.phoneOnlyHandles.empty())
        items.flags.emplace_back(keysOf({side.phoneOnlyHandles.back()}, salt), SyncFlag::Kind::thatsMe,
                                 std::nullopt, now, SyncDevice::phone);

    // Crews over placed people; the first is smart, the second has members the Mac is not told about.
    for (int c = 0; c < options.crews && !placedKeys.empty(); ++c) {
        // Members are drawn with repeats and the set merges them, so a crew can end up smaller
        // than `size`.
        std::set<std::string> members;
        const int size = random.range(2, 8);
        for (int m = 0; m < size; ++m) {
            const auto& keys = placedKeys[random.below(placedKeys.size())];
            members.insert(keys.front());
        }
        // Names start over after the eighth crew, but the id keeps counting and stays unique.
        items.crews->emplace_back("crew-" + std::to_string(c + 1),
                                  outside(kCrewNames[static_cast<std::size_t>(c) % kCrewNames.size()]),
                                  std::vector<std::string>(members.begin(), members.end()), now,
                                  SyncDevice::phone, c == 1 ? std::optional<std::int64_t>(3) : std::nullopt,
                                  c == 0 ? std::optional<bool>(true) : std::nullopt);
    }

    // The counts belong in the push but come from applying it, so a scratch mirror takes a copy of
    // the items with empty counts first. The items may be moved only after that.
    SyncMirror counted(options.epoch);
    counted.apply(SyncPush(options.epoch, 1, items, {}, SyncCounts{}), now);
    side.push = SyncPush(options.epoch, 1, std::move(items), {}, counted.counts());
    // Reconnect runs on the phone, over the placed card people.
    side.push.reconnect = makeSampleReconnect(
        std::vector<std::vector<std::string>>(placedKeys.begin(),
                                              placedKeys.begin() + static_cast<std::ptrdiff_t>(cardPlaced)),
        now, options.seed);
    // A new mirror, since the scratch one has already taken a push. Reconnect has to be set on the
    // push before the last call, which reads it.
    side.mirror = SyncMirror(options.epoch);
    side.mirror.apply(side.push, now);
    side.mirror.reconnectLanded(*side.push.reconnect);
    return side;
}

void writeSamplePairedState(const std::filesystem::path& stateDir, const SamplePhoneSide& phone,
                            const SyncSecrets& secrets, std::int64_t phoneVersion) {
    std::error_code error;
    std::filesystem::create_directories(stateDir, error);
    if (error) throw SampleSourceError("cannot make " + stateDir.string() + ": " + error.message());
    // The phone's side is const, so the versions and flags go on a copy and the same sample can be
    // saved again with another version.
    SyncMirror mirror = phone.mirror;
    mirror.macHeardPhoneVersion(phoneVersion);
    if (phoneVersion >= 4) {
        mirror.macHeardUnplaced(true);
        mirror.macHeardReasons(true);
        mirror.macHeardContext(true);
        // The Reconnect flag is set just when the mirror holds a snapshot.
        if (mirror.phoneReconnect) mirror.macHeardReconnect(true);
    }
    MacSyncHost host(stateDir, std::make_shared<MemorySyncSecretsStore>(secrets), {}, stateDir / "work",
                     ThreadPinStore(stateDir / "thread-pins.json"), [] { return Date::now(); }, {});
    // Held until the function ends, so it covers the save. It is declared after the host and
    // therefore released before the host is destroyed.
    IoMutexLock guard(host.lock());
    if (!host.saveMirror(mirror, secrets))
        throw SampleSourceError("cannot write the sealed mirror in " + stateDir.string());
}

}  // namespace plimsy
