// Dates of the LinkedIn export's files, all in UTC: connection days in several layouts, message
// moments, years, and the first and last month of a position.
#pragma once

#include <optional>
#include <string_view>

#include "people/base/date.h"

namespace plimsy::LinkedInDates {

// The text, trimmed of spaces, read whole by the first layout that takes it ("3 Feb 2020",
// "2020-02-03", "02/03/2020" month first, "February 3, 2020", ...): that day at 00:00 UTC.
std::optional<Date> day(std::string_view text);
// "YYYY-MM-DD hh:mm:ss" read by position (missing time parts count as 0, a day past the
// month's end runs on); anything else falls back to `day`.
std::optional<Date> moment(std::string_view text);
// The first run of four ASCII digits that reads 1950 to 2100.
std::optional<int> year(std::string_view text);
// The first day of the position's first month (January when the text names none).
std::optional<Date> startedOn(std::string_view text);
// The first moment after the position's last month (the following 1 January without a month).
std::optional<Date> finishedOn(std::string_view text);

}  // namespace plimsy::LinkedInDates
