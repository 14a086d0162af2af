// The member's three saved reach-out lines, shared between the Mac and the phone: the line
// record, what can be wrong with a line, and the rules for checking, merging and listing them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/base/errors.h"

namespace plimsy {

struct LinkedInRow;

// {"n": slot, "x": text, "at": editedAt}, all required. An empty text marks a deleted line,
// kept so that the deletion reaches the other device.
struct LinkedInSavedLine {
    // How many slots there are ("slots" is a Qt keyword in the app's headers).
    static constexpr std::int64_t slotCount = 3;

    std::int64_t slot = 1;
    std::string text;
    Date editedAt;

    std::int64_t id() const { return slot; }
    bool isDeleted() const { return text.empty(); }

    bool operator==(const LinkedInSavedLine&) const = default;
};

struct LinkedInSavedLineProblem {
    enum class Kind { holdsName, badSlot, tooLong };

    Kind kind = Kind::badSlot;
    std::string word;  // holdsName: the offending word as written

    bool operator==(const LinkedInSavedLineProblem&) const = default;
};

// What a store throws when it refuses a line.
class LinkedInSavedLineError : public Error {
public:
    explicit LinkedInSavedLineError(LinkedInSavedLineProblem problem);
    const LinkedInSavedLineProblem& problem() const { return problem_; }
    bool operator==(const LinkedInSavedLineError& other) const { return problem_ == other.problem_; }

private:
    LinkedInSavedLineProblem problem_;
};

namespace LinkedInSavedLines {

// User-perceived characters after trimming.
inline constexpr std::size_t maxLength = 280;
// Words that never count as a name although some are first names too.
const std::set<std::string>& everydayWords();

// The folded first names of the rows, initials left out.
std::set<std::string> firstNames(const std::vector<LinkedInRow>& rows);
// The first problem of a line, or nothing: the slot, then the length, then a capitalised word
// that is a connection's first name.
std::optional<LinkedInSavedLineProblem> problem(std::string_view text, std::int64_t slot,
                                                const std::set<std::string>& names);
// The receiver's lines with the other device's merged in by slot: the strictly later edit wins,
// the receiver's line on a tie; the other's lines outside slots 1-3 are ignored.
std::vector<LinkedInSavedLine> merged(const std::vector<LinkedInSavedLine>& own,
                                      const std::vector<LinkedInSavedLine>& other);
// The lines the member sees: not deleted, by slot.
std::vector<LinkedInSavedLine> live(const std::vector<LinkedInSavedLine>& lines);

}  // namespace LinkedInSavedLines

void to_json(nlohmann::json& json, const LinkedInSavedLine& line);
void from_json(const nlohmann::json& json, LinkedInSavedLine& line);

}  // namespace plimsy
