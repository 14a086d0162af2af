// From the stored LinkedIn connections to what the page shows: the list rows, the chips'
// choices, the rows whose proposed match waits for an answer, the filtered and ordered list
// with the count of rows hidden for lack of history, and the LinkedIn marks of phone people.
// Pure functions of their arguments.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "signals/linkedin-page/linkedin_list.h"
#include "signals/linkedin-page/linkedin_list_rows.h"
#include "signals/linkedin-page/linkedin_table_state.h"

namespace plimsy {

struct LinkedInListOptions {
    std::vector<std::string> companies;
    std::vector<std::string> titles;
    std::vector<std::string> eras;

    bool operator==(const LinkedInListOptions&) const = default;
};

struct LinkedInList {
    LinkedInListRows rows;  // in display order
    std::int64_t hiddenWithoutHistory = 0;
    LinkedInCounts counts;
    LinkedInListOptions options;

    bool operator==(const LinkedInList&) const = default;
};

// The LinkedIn company of a matched connection, confirmed or waiting for an answer.
struct LinkedInGridMark {
    enum class Kind { confirmed, pending };
    Kind kind = Kind::pending;
    std::string company;

    static LinkedInGridMark confirmed(std::string company) { return {Kind::confirmed, std::move(company)}; }
    static LinkedInGridMark pending(std::string company) { return {Kind::pending, std::move(company)}; }

    bool operator==(const LinkedInGridMark&) const = default;
};

namespace LinkedInListBuild {

inline constexpr std::size_t optionLimit = 40;

std::vector<LinkedInListRow> rows(const std::vector<LinkedInRecord>& records);
std::vector<LinkedInListRow> rows(std::vector<LinkedInRecord>&& records);
// Companies, titles and eras (by employer) ranked by how many rows carry them, then by text;
// at most 40 of each. Texts count as they stand.
LinkedInListOptions options(const std::vector<LinkedInListRow>& rows);
// Likely matches not archived and not lost by the phone, by rank (none counts 9), score (none
// counts -1, highest first), then search key.
std::vector<LinkedInListRow> toConfirm(const std::vector<LinkedInListRow>& rows);
// The rows the table shows: archived rows out; held rows in whatever the filter says and put
// back where `previous` had them; the others through every field test and, under an empty
// filter without showEveryone, only with history (the rest counted in hiddenWithoutHistory);
// ordered by the header sort when there is one, else by `sort`. The list shares `rows`.
LinkedInList list(const LinkedInListRows::Source& rows, const LinkedInCounts& counts,
                  const LinkedInListFilter& filter, LinkedInListSort sort, const LinkedInListOptions& options,
                  const std::vector<std::string>& previous, const std::optional<LinkedInHeaderSort>& header,
                  const std::map<std::string, std::vector<LinkedInPlace>>& phonePlaces);

}  // namespace LinkedInListBuild

namespace LinkedInMarks {

// Phone person key to mark: a confirmed row's keys take `confirmed` (the later row wins), a
// likely row's keys take `pending` unless marked already. Archived rows, other matches and
// rows whose person the phone no longer holds give nothing.
std::map<std::string, LinkedInGridMark> index(const std::vector<LinkedInListRow>& rows);
// The mark of the first key the index holds.
std::optional<LinkedInGridMark> mark(const std::vector<std::string>& keys,
                                     const std::map<std::string, LinkedInGridMark>& index);

}  // namespace LinkedInMarks

}  // namespace plimsy
