// The rules of a person's context line (how the user knows them): its one stored form,
// its comparison key, search matching and snippets, the note heuristic, the first draft
// built from picked facts, and the words of every context editor.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plimsy {

namespace ContextLine {

// The most Unicode scalar values a line may hold.
inline constexpr std::size_t maxLength = 500;

// White-space runs (line breaks included) become one space, the ends lose theirs, at most
// maxLength scalars are kept (the cut may split a character); an empty line is no line.
std::optional<std::string> clean(const std::optional<std::string>& text);
// clean, then folded case-, diacritic- and width-insensitively without a locale.
std::optional<std::string> key(const std::optional<std::string>& text);
// Equal keys; no line equals only no line (or a blank one).
bool same(const std::optional<std::string>& a, const std::optional<std::string>& b);
// At least two words, and either a lower-case first letter or one of the note words
// ("met", "via", "friend", ...).
bool readsLikeNote(std::string_view text);
// Every letter-digit word of the query begins some word of the line (folded, any order).
bool matches(std::string_view query, const std::optional<std::string>& line);
// The part of a matching line around the first hit, with "…" on each cut side; a short
// line comes back whole.
std::optional<std::string> snippet(std::string_view query, const std::optional<std::string>& line,
                                   std::size_t radius);
// The line with one more piece joined by " · ", unless the piece is already in it.
std::optional<std::string> adding(const std::optional<std::string>& addition,
                                  const std::optional<std::string>& line);

}  // namespace ContextLine

namespace ContextDraft {

// "Met at climbing gym · Designer at Acme" from the facts the user picked; nothing when
// no fact is given.
std::optional<std::string> make(const std::optional<std::string>& whereMet,
                                const std::optional<std::string>& knownThrough,
                                const std::optional<std::string>& title,
                                const std::optional<std::string>& company);

}  // namespace ContextDraft

namespace ContextWords {

inline constexpr std::string_view useThis = "Use this";
inline constexpr std::string_view addRow = "✎ Add how you know them";
inline constexpr std::string_view moveToContext = "Move to Context";
inline constexpr std::string_view privacy =
    "A line in your words. Only you see it; it never goes to Apple Contacts.";
inline constexpr std::string_view draftHint =
    "Plimsy’s draft, from what you picked below. Type to write your own.";
inline constexpr std::string_view cardDraftHint = "or tap to write your own";
inline constexpr std::string_view knownThrough = "Known through";
inline constexpr std::string_view whereYouMet = "Where you met";
inline constexpr std::string_view tag = "Tag";
inline constexpr std::string_view addTag = "+ Tag";
inline constexpr std::string_view none = "None";
inline constexpr std::string_view edit = "Edit";
inline constexpr std::string_view more = "more";
inline constexpr std::string_view less = "less";
inline constexpr std::string_view save = "Save";
inline constexpr std::string_view skip = "Skip";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view back = "Back";
inline constexpr std::string_view column = "Context";
inline constexpr std::string_view phoneNeedsUpdate =
    "Update Plimsy on your iPhone to add how you know them from this Mac.";

// "How do you know Ann?"
std::string ask(std::string_view name);
// "How you know Ann"
std::string label(std::string_view name);
// "New person · 2 of 3"
std::string stepTitle(long long step, long long total);
// "Context: met at the gym"
std::string searchHit(std::string_view text);
std::string movedLine(std::string_view first, std::string_view company);
std::string wouldMove(std::string_view newText, std::string_view oldText);

}  // namespace ContextWords

}  // namespace plimsy
