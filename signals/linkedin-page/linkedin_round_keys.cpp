/*
 * Turns a key press into an answer of the match round, and settles which reconnect reason goes
 * with that answer. Both key functions first refuse presses with modifiers they don't take, then
 * compare the text with each key they know; an empty result means the key isn't theirs. One key
 * can mean different things in the two rounds: Left skips in the update round but says "not them"
 * in the plain one. The reason functions share one order: typed text wins, and a picked or
 * selected reason counts only when cleaning the typed text gives nothing.
 */
#include "signals/linkedin-page/linkedin_round_keys.h"

#include "people/base/unicode.h"
#include "people/model/member_tag.h"

namespace plimsy {

namespace {

// The key text equals `character` (canonically).
bool linkedInKeyIs(std::string_view text, std::string_view character) {
    // Equal bytes settle most presses, and ASCII text that differs can't be canonically equal, so
    // only other text is normalised. Case isn't folded: callers test "y" and "Y" separately.
    return text == character || (!unicode::isAscii(text) && unicode::compareNfc(text, character) == 0);
}

}  // namespace

std::optional<LinkedInUpdateRoundKey> LinkedInRoundKeys::updateRoundKey(std::string_view text, bool shift,
                                                                        bool command, bool control,
                                                                        bool option, bool typing) {
    using K = LinkedInUpdateRoundKey;
    namespace Arrow = LinkedInRoundArrows;
    if (option || control) return std::nullopt;
    // Tested before typing, so the link key works even while a text field has the focus. Every
    // command press ends here, so Command+Y can't fall through and answer the card.
    if (command)
        return linkedInKeyIs(text, "f") || linkedInKeyIs(text, "F") ? std::optional<K>(K::link)
                                                                    : std::nullopt;
    if (typing) return std::nullopt;
    // Shift matters only for Up and Right: Shift+Up confirms without the update, as plain Right
    // does, and Shift+Right does nothing.
    if (linkedInKeyIs(text, Arrow::up)) return shift ? K::sameSkipUpdate : K::sameAndUpdate;
    if (linkedInKeyIs(text, Arrow::right)) return shift ? std::nullopt : std::optional<K>(K::sameSkipUpdate);
    if (linkedInKeyIs(text, "y") || linkedInKeyIs(text, "Y")) return K::sameAndUpdate;
    if (linkedInKeyIs(text, "r") || linkedInKeyIs(text, "R")) return K::reconnect;
    if (linkedInKeyIs(text, Arrow::down) || linkedInKeyIs(text, "n") || linkedInKeyIs(text, "N"))
        return K::notThem;
    if (linkedInKeyIs(text, Arrow::left) || linkedInKeyIs(text, "?") || linkedInKeyIs(text, "/"))
        return K::skip;
    return std::nullopt;
}

std::optional<LinkedInRoundKey> LinkedInRoundKeys::roundKey(std::string_view text, bool command, bool control,
                                                            bool option, bool typing) {
    using K = LinkedInRoundKey;
    namespace Arrow = LinkedInRoundArrows;
    if (command || control || option || typing) return std::nullopt;
    if (linkedInKeyIs(text, "y") || linkedInKeyIs(text, "Y") || linkedInKeyIs(text, Arrow::right))
        return K::samePerson;
    if (linkedInKeyIs(text, "n") || linkedInKeyIs(text, "N") || linkedInKeyIs(text, Arrow::left))
        return K::notThem;
    if (linkedInKeyIs(text, "?") || linkedInKeyIs(text, "/") || linkedInKeyIs(text, Arrow::down))
        return K::notSure;
    return std::nullopt;
}

std::optional<std::string> LinkedInRoundReconnect::reason() const {
    if (!on) return std::nullopt;
    if (auto cleaned = MemberTag::clean(typed)) return cleaned;
    if (picked) return MemberTag::clean(*picked);
    return std::nullopt;
}

void LinkedInRoundReconnect::carried() {
    // Typing is carried even if the switch is off. Typed text that cleans to nothing leaves the
    // earlier pick in place.
    if (auto cleaned = MemberTag::clean(typed)) picked = std::move(cleaned);
    typed.clear();
    on = false;
}

bool LinkedInRoundReconnect::applies(LinkedInRoundAnswer answer) {
    switch (answer) {
        case LinkedInRoundAnswer::sameAndUpdate:
        case LinkedInRoundAnswer::sameSkipUpdate:
        case LinkedInRoundAnswer::linked:
        case LinkedInRoundAnswer::update:
        case LinkedInRoundAnswer::skipUpdate:
            return true;
        case LinkedInRoundAnswer::notThem:
        case LinkedInRoundAnswer::skip:
        case LinkedInRoundAnswer::keepLinkedInOnly:
            return false;
    }
    return false;
}

LinkedInReasonPick LinkedInReasonPick::click(std::string reason, int count) {
    // A third quick click (count 3) still chooses.
    return {count >= 2 ? Kind::choose : Kind::select, std::move(reason)};
}

std::optional<std::string> LinkedInReasonPick::returnKey(std::string_view typed,
                                                         const std::optional<std::string>& selected) {
    if (auto cleaned = MemberTag::clean(typed)) return cleaned;
    if (selected) return MemberTag::clean(*selected);
    return std::nullopt;
}

}  // namespace plimsy
