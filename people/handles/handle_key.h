// The keying form of a handle and its salted key: how a phone number or e-mail address is
// named to the paired phone without being shown. The phone computes the same keys from its
// own contacts, so every byte of these rules matters.
//
// A salt is any text; its UTF-8 bytes are the HMAC key (an empty salt is an empty key). The
// head-start code is used in the same place, with the same functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "people/handles/normalized_handle.h"

namespace plimsy::HandleKey {

// Put before a chat GUID so that thread keys never meet handle keys under one salt.
inline constexpr std::string_view threadPrefix = "thread:";

// The keying form, over code points: trimmed of white space (U+0009-000D, U+001C-0020,
// U+0085, U+00A0, U+1680, U+2000-200A, U+2028, U+2029, U+202F, U+205F, U+3000). A text with
// an "@" anywhere is lower-cased and not validated. Otherwise the decimal digits of any script,
// kept as written, at most the last ten. Nothing when nothing is left or no digit is found.
std::optional<std::string> normalize(std::string_view raw);

// The keying form of a handle as written on a card: an address as normalize() has it; a
// number cut at its dialable end first, so an extension or dial-in code does not count.
std::optional<std::string> contactNormalize(std::string_view raw);

// 32 lower-case hex characters: the first 16 bytes of HMAC-SHA256 of the handle under the
// salt. The handle must already be in keying form; it is not normalised here.
std::string key(std::string_view salt, std::string_view handle);

// key() of normalize() of the raw text; nothing when it has no keying form.
std::optional<std::string> keyForRaw(std::string_view salt, std::string_view raw);

// keyForRaw() of the handle's value: numbers in international form key like their last ten
// digits. The kind plays no part.
std::optional<std::string> key(std::string_view salt, const NormalizedHandle& handle);

// key() of threadPrefix followed by the GUID as read (neither trimmed nor re-cased).
std::string threadKey(std::string_view salt, std::string_view chatGuid);

// 8 lower-case hex characters: the first 4 bytes of SHA-256 of the salt. Names a salt
// beside data keyed under it without revealing the salt.
std::string fingerprint(std::string_view salt);

// True when the text is exactly 32 characters of "0"-"9" and "a"-"f".
bool isKey(std::string_view text);

}  // namespace plimsy::HandleKey
