// A parsed link: what the hand-off code needs of one (its scheme, host and whole text), with
// the strict reading of what counts as a link at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy {

class Url {
public:
    // A link when the text is one: ASCII letters, digits and the punctuation links may hold,
    // "%" only before two hex digits, UTF-8 letters beyond ASCII; no white space, no control
    // characters, none of <>"{}|\^`. Nothing otherwise.
    static std::optional<Url> parse(std::string_view text);

    const std::string& absoluteString() const { return text_; }
    // The text before the first ":" when it has the form of a scheme; nothing otherwise.
    const std::optional<std::string>& scheme() const { return scheme_; }
    // The authority's host after "scheme://", when it is not empty.
    const std::optional<std::string>& host() const { return host_; }
    // The path: after the scheme (and the authority when there is one), up to "?" or "#";
    // possibly empty.
    const std::string& path() const { return path_; }

    bool operator==(const Url& other) const { return text_ == other.text_; }

private:
    std::string text_;
    std::optional<std::string> scheme_;
    std::optional<std::string> host_;
    std::string path_;
};

// Every byte of the UTF-8 text outside `keep` written as "%" and two upper-case hex digits.
std::string percentEncoded(std::string_view text, bool (*keep)(char32_t scalar));
// "%XX" sequences decoded; nothing when one is malformed or the result is not UTF-8.
std::optional<std::string> percentDecoded(std::string_view text);

}  // namespace plimsy
