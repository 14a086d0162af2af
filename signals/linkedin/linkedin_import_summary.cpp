/*
 * Writes the import summary to JSON and reads it back, with the report going through its own
 * conversions.
 */
#include "signals/linkedin/linkedin_import_summary.h"

#include <nlohmann/json.hpp>

namespace plimsy {

void to_json(nlohmann::json& json, const LinkedInImportSummary& summary) {
    json = nlohmann::json::object();
    json["fileName"] = summary.fileName;
    json["readAt"] = summary.readAt.sinceReference();
    json["report"] = summary.report;
}

void from_json(const nlohmann::json& json, LinkedInImportSummary& summary) {
    json.at("fileName").get_to(summary.fileName);
    const auto& readAt = json.at("readAt");
    if (!readAt.is_number()) throw nlohmann::json::type_error::create(302, "readAt is not a number", &readAt);
    // Must mirror sinceReference above, or a stored time would come back shifted. A missing key
    // throws as well.
    summary.readAt = Date::sinceReferenceDate(readAt.get<double>());
    json.at("report").get_to(summary.report);
}

}  // namespace plimsy
