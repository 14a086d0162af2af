/*
 * Stores a generation's summary as one JSON object and rebuilds it from there. Both functions must
 * agree on the key names, since the reader takes each with at() and treats a missing one as an
 * error. The paths of the message, call and book files are not stored, so a summary that was read
 * back leaves them at their defaults.
 */
#include "tools/sample-source/sample_summary_file.h"

#include "people/base/atomic_file.h"
#include "people/base/json_coding.h"

namespace plimsy {

namespace {

// The large world's people come to a few megabytes.
constexpr std::size_t summaryMaxBytes = 256 * 1024 * 1024;

}  // namespace

void writeSampleSummaryFile(const std::filesystem::path& file, const SampleSourceSummary& summary) {
    // Starts as an array, so a summary without people is written as [] and not as null.
    nlohmann::json people = nlohmann::json::array();
    for (const SamplePerson& person : summary.people) {
        people.push_back({{"first", person.firstName},
                          {"last", person.lastName},
                          {"phones", person.phones},
                          {"emails", person.emails},
                          {"cards", person.cards}});
    }
    const nlohmann::json out = {{"root", summary.root.string()}, {"now", summary.nowAppleSeconds},
                                {"messages", summary.messages},  {"calls", summary.calls},
                                {"cards", summary.cards},        {"people", std::move(people)}};
    writeFileAtomically(file, out.dump());
}

SampleSourceSummary readSampleSummaryFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = readFileIfPresent(file, summaryMaxBytes);
    if (!text) throw SampleSourceError("no sample summary at " + file.string());
    // A syntax error, a missing key and a value of the wrong type all throw a json exception,
    // which the handler turns into one error type for callers.
    try {
        const nlohmann::json in = nlohmann::json::parse(*text);
        SampleSourceSummary summary;
        summary.root = in.at("root").get<std::string>();
        summary.nowAppleSeconds = in.at("now").get<std::int64_t>();
        summary.messages = in.at("messages").get<int>();
        summary.calls = in.at("calls").get<int>();
        summary.cards = in.at("cards").get<int>();
        for (const nlohmann::json& person : in.at("people")) {
            // The values are positional and must follow the field order of SamplePerson.
            summary.people.push_back(
                {person.at("first").get<std::string>(), person.at("last").get<std::string>(),
                 person.at("phones").get<std::vector<std::string>>(),
                 person.at("emails").get<std::vector<std::string>>(), person.at("cards").get<int>()});
        }
        return summary;
    } catch (const nlohmann::json::exception& error) {
        throw SampleSourceError("not a sample summary: " + file.string() + ": " + error.what());
    }
}

}  // namespace plimsy
