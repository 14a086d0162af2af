// The summary of the last LinkedIn import, kept in the LinkedIn database: the file's name, when
// it was read and what the archive reader reported.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "signals/linkedin/linkedin_archive_reader.h"

namespace plimsy {

struct LinkedInImportSummary {
    std::string fileName;
    Date readAt;
    LinkedInArchiveReport report;

    bool operator==(const LinkedInImportSummary&) const = default;
};

// {"fileName", "readAt", "report"}: "readAt" in seconds since 2001-01-01 UTC, as stored files
// of this kind have always held it.
void to_json(nlohmann::json& json, const LinkedInImportSummary& summary);
void from_json(const nlohmann::json& json, LinkedInImportSummary& summary);

}  // namespace plimsy
