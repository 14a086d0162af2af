// What the desktop knows of one person beyond the row that lists them: the photo and where
// it came from, the numbers and addresses of their cards, the messages exchanged, the group
// chats, each number's message history, and the number to text, chosen by the phone's rule.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/bytes.h"
#include "people/base/date.h"
#include "people/cards/mac_card.h"
#include "people/cards/message_address.h"
#include "people/model/signal_totals.h"

namespace plimsy {

struct SyncMirror;
struct SignalRow;
struct MacGroupThread;

enum class MacPhotoSource { iPhone, mac };

struct MacPersonGroup {
    std::int64_t id = 0;  // the chat's row id
    std::string title;    // its name; else "1 person" or "<n> people"
    std::int64_t members = 0;
    std::optional<Date> lastAt;

    bool operator==(const MacPersonGroup&) const = default;
};

// The desktop's message history with one number.
struct MacNumberHistory {
    std::int64_t msgs = 0;
    std::int64_t msgsMe = 0;
    std::optional<std::string> lastAt;     // "yyyy-mm-dd"
    std::optional<std::string> lastMsgAt;  // "yyyy-mm-dd"

    // Nothing without messages; else the last message day, else the last contact day.
    std::optional<DayNumber> day() const;
    // At least one message did not come from the user.
    bool twoWay() const { return msgsMe < msgs; }

    bool operator==(const MacNumberHistory&) const = default;
};

struct MacPersonDetails {
    static constexpr std::size_t maxPhotoBytes = 400000;
    static constexpr bool choosesLikeThePhone = true;

    // Built once per people load over the salted-key sources.
    struct Index {
        std::map<std::string, Bytes> phonePhoto;                    // key: photo of the latest name record
        std::map<std::string, std::int64_t> total;                  // key: messages
        std::map<std::string, std::vector<MacPersonGroup>> groups;  // keyed member: chats
        std::map<std::string, MacNumberHistory> number;             // key: last row with messages

        // `key` turns a group thread's member handle into the key people are known by.
        Index(const SyncMirror* mirror, const std::vector<SignalRow>& signals,
              const std::vector<MacGroupThread>& threads,
              const std::function<std::string(const std::string&)>& key);
    };

    std::optional<Bytes> photo;
    std::optional<MacPhotoSource> photoFrom;  // absent exactly when photo is
    std::vector<std::string> phones;          // as on the cards, one per number
    std::vector<std::string> emails;          // as on the cards, one per address ignoring case
    std::int64_t msgsTotal = 0;
    std::vector<MacPersonGroup> groups;                         // newest first
    std::vector<std::optional<std::string>> phoneLabels;        // parallel to phones
    std::vector<std::optional<MacNumberHistory>> phoneHistory;  // parallel to phones

    // The details of one person: their cards merged (numbers on their dialable part,
    // addresses ignoring case), the index read under their keys. `salted` keys a normalised
    // handle; without it (empty) no number has a history.
    static MacPersonDetails of(const std::vector<MacCard>& cards, const std::set<std::string>& keys,
                               const Index& index,
                               const std::function<std::string(const std::string&)>& salted = {});
    // The same over cards the caller holds elsewhere, so a join copies none.
    static MacPersonDetails ofHeld(const std::vector<const MacCard*>& cards,
                                   const std::set<std::string>& keys, const Index& index,
                                   const std::function<std::string(const std::string&)>& salted = {});

    // The number to text, by the phone's own rule with the desktop's evidence.
    std::optional<AddressChoice> messageChoice() const;
    // That number as written on the card; nothing for an e-mail choice or no choice.
    std::optional<std::string> preferredPhone() const;

    bool operator==(const MacPersonDetails&) const = default;
};

}  // namespace plimsy
