// The small rules of the match-and-update round: the answers a card can get, the round keys
// (arrow keys arrive as the function-key characters U+F700 to U+F703, which the window's key
// readers translate Qt's arrows into), the reconnect reason carried from card to card, and the
// reason picker's click and Return rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy {

enum class LinkedInRoundAnswer {
    sameAndUpdate,
    sameSkipUpdate,
    linked,
    update,
    skipUpdate,
    notThem,
    skip,
    keepLinkedInOnly
};

namespace LinkedInRoundArrows {
inline constexpr std::string_view up = "\xEF\x9C\x80";     // U+F700
inline constexpr std::string_view down = "\xEF\x9C\x81";   // U+F701
inline constexpr std::string_view left = "\xEF\x9C\x82";   // U+F702
inline constexpr std::string_view right = "\xEF\x9C\x83";  // U+F703
}  // namespace LinkedInRoundArrows

// Keys of the match-and-update round.
enum class LinkedInUpdateRoundKey { sameAndUpdate, sameSkipUpdate, notThem, skip, link, reconnect };
// Keys of the plain confirm round.
enum class LinkedInRoundKey { samePerson, notThem, notSure };

namespace LinkedInRoundKeys {
// `characters`: the text of the key press; `typing`: a text field has the keyboard focus.
std::optional<LinkedInUpdateRoundKey> updateRoundKey(std::string_view characters, bool shift, bool command,
                                                     bool control, bool option, bool typing);
std::optional<LinkedInRoundKey> roundKey(std::string_view characters, bool command, bool control, bool option,
                                         bool typing);
}  // namespace LinkedInRoundKeys

// Whether a reconnect reason goes with the answer, carried from card to card.
struct LinkedInRoundReconnect {
    bool on = false;
    std::optional<std::string> picked;
    std::string typed;

    // Nothing while off; else the typed reason cleaned, or the picked one cleaned.
    std::optional<std::string> reason() const;
    // For the next card: a typed reason becomes the picked one; the typing clears, the switch goes off.
    void carried();
    // A reason is set only with an answer that keeps the person: not after notThem, skip or
    // keepLinkedInOnly.
    static bool applies(LinkedInRoundAnswer answer);

    bool operator==(const LinkedInRoundReconnect&) const = default;
};

// A click in the reason picker: select the reason, or choose it on a double click.
struct LinkedInReasonPick {
    enum class Kind { select, choose };
    Kind kind = Kind::select;
    std::string reason;

    static LinkedInReasonPick click(std::string reason, int count);
    // The reason Return takes: the typed one cleaned, else the selected one cleaned, else nothing.
    static std::optional<std::string> returnKey(std::string_view typed,
                                                const std::optional<std::string>& selected);

    bool operator==(const LinkedInReasonPick&) const = default;
};

}  // namespace plimsy
