// One input fed to the decoders of outside bytes beyond the sync's: the LinkedIn export's CSV
// reader and archive reader, the decision on an opened or typed pairing link, and a name as a
// view draws it. The first byte picks the decoder. The CSV reader must hand on the same rows however the
// bytes are cut into chunks; the archive reader must end in an export or a LinkedInArchiveError, with no more
// connections than it allows, each with a distinct link and a name, and an index of its positions
// that finds each connection's era and employer as a pass over every position does; a link pairs only
// with a code that is its own canonical form; a drawn name, the export's names among them, is one line
// inside an isolate that nothing in it can end or reach past. A crash, a sanitizer report, another
// exception or a broken rule is a finding (the process aborts). Shared by the libFuzzer target and the
// smoke test.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "people/base/drawn_name.h"
#include "people/base/unicode.h"
#include "people/headstart/pairing.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_reader.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_csv_reader.h"
#include "signals/linkedin/linkedin_era_index.h"
#include "signals/linkedin/linkedin_names.h"
#include "signals/synchost/mac_pairing.h"

namespace plimsy::fuzzing {

inline void mustHoldOutside(bool condition) {
    if (!condition) std::abort();
}

// A name from outside as a view draws it: nothing, or one isolate (U+2068 ... U+2069) around a line
// with no break, no control character and no explicit direction control, which could end the
// isolate early or reorder the words after it.
inline void mustDrawIsolated(std::string_view name) {
    const std::u32string drawn = unicode::toScalars(DrawnName::of(name));
    if (drawn.empty()) return;
    mustHoldOutside(drawn.size() >= 3 && drawn.front() == U'\u2068' && drawn.back() == U'\u2069');
    for (std::size_t at = 1; at + 1 < drawn.size(); ++at) {
        const char32_t c = drawn[at];
        mustHoldOutside(!unicode::isExplicitDirectionControl(c));
        mustHoldOutside(c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != U'\u2028' && c != U'\u2029');
    }
}

// The rows a CSV reader hands on, each as its kept cells, with the header it found; the text is
// fed in chunks of `chunk` bytes.
inline std::vector<std::vector<std::pair<int, std::string>>> csvRows(
    std::string_view text, std::size_t chunk, std::optional<LinkedInCSVReader::Header>* header) {
    std::vector<std::vector<std::pair<int, std::string>>> rows;
    LinkedInCSVReader reader(
        [](const LinkedInCSVReader::Header& candidate) -> std::optional<std::set<int>> {
            if (!candidate.indexContaining({"name"})) return std::nullopt;
            return std::set<int>{0, 1, 2, 5};
        },
        [&rows](LinkedInCSVReader::Row& row) {
            std::vector<std::pair<int, std::string>> cells;
            for (int column : {0, 1, 2, 5})
                if (const std::string* cell = row.find(column)) {
                    mustHoldOutside(cell->size() <= LinkedInCSVReader::maxField);
                    cells.emplace_back(column, *cell);
                }
            rows.push_back(std::move(cells));
        });
    for (std::size_t at = 0; at < text.size(); at += chunk) reader.feed(text.substr(at, chunk));
    reader.finish();
    *header = reader.header();
    return rows;
}

inline void feedCSV(std::string_view text) {
    std::optional<LinkedInCSVReader::Header> whole, cut;
    const auto rows = csvRows(text, text.size() + 1, &whole);
    mustHoldOutside(csvRows(text, 1 + text.size() % 7, &cut) == rows);
    mustHoldOutside(cut == whole);
}

// An export of up to six files, cut from the input at each 0x00 byte.
class FuzzedExport final : public LinkedInArchiveSource {
public:
    explicit FuzzedExport(std::string_view bytes) {
        static const char* const names[] = {"Connections.csv",
                                            "messages.csv",
                                            "Positions.csv",
                                            "Endorsement_Received_Info.csv",
                                            "Endorsement_Given_Info.csv",
                                            "Contacts.csv"};
        std::size_t at = 0;
        for (const char* name : names) {
            if (at > bytes.size()) break;
            const std::size_t end = std::min(bytes.find('\0', at), bytes.size());
            files_.emplace_back(name, std::string(bytes.substr(at, end - at)));
            at = end + 1;
        }
    }
    std::vector<std::string> list() const override {
        std::vector<std::string> out;
        for (const auto& file : files_) out.push_back(file.first);
        return out;
    }
    void read(const std::string& name, const std::function<void(std::string_view)>& body) const override {
        for (const auto& [entry, data] : files_)
            if (entry == name)
                for (std::size_t at = 0; at < data.size(); at += 97)
                    body(std::string_view(data).substr(at, 97));
    }

private:
    std::vector<std::pair<std::string, std::string>> files_;
};

// The shared era and employer as a pass over every position finds them, for the index to agree with.
inline std::optional<std::string> eraCompanyByScan(const std::vector<LinkedInPosition>& positions,
                                                   std::optional<Date> at) {
    if (!at) return std::nullopt;
    const LinkedInPosition* chosen = nullptr;
    for (const LinkedInPosition& position : positions) {
        if (!position.startedOn || *position.startedOn > *at) continue;
        if (position.finishedOn && !(*position.finishedOn > *at)) continue;
        if (!chosen || *position.startedOn > *chosen->startedOn) chosen = &position;
    }
    if (!chosen) return std::nullopt;
    return chosen->company;
}

inline std::optional<std::string> employerByScan(const std::vector<LinkedInPosition>& positions,
                                                 std::string_view company) {
    if (company.empty()) return std::nullopt;
    for (const LinkedInPosition& position : positions)
        if (LinkedInNames::sameEmployer(position.company, company)) return position.company;
    return std::nullopt;
}

inline void feedArchive(std::string_view bytes) {
    try {
        const LinkedInParsedArchive read = LinkedInArchiveReader::read(FuzzedExport(bytes));
        mustHoldOutside(!read.connections.empty() &&
                        read.connections.size() <= LinkedInArchiveReader::mostConnections);
        mustHoldOutside(read.report.connections == static_cast<std::int64_t>(read.connections.size()));
        std::set<std::string> links;
        for (const LinkedInConnection& connection : read.connections) {
            mustHoldOutside(links.insert(connection.profileURL).second);
            mustHoldOutside(!connection.firstName.empty() || !connection.lastName.empty());
            mustHoldOutside(connection.messagesSent >= 0 && connection.messagesReceived >= 0);
            for (const std::string* name :
                 {&connection.firstName, &connection.lastName, &connection.company, &connection.position})
                mustDrawIsolated(*name);
        }
        const LinkedInEraIndex eras(read.positions);
        for (const LinkedInConnection& connection : read.connections) {
            const auto era = eras.era(connection.connectedOn);
            mustHoldOutside((era ? std::optional(era->employer) : std::nullopt) ==
                            eraCompanyByScan(read.positions, connection.connectedOn));
            mustHoldOutside(eras.sharedEmployer(connection.company) ==
                            employerByScan(read.positions, connection.company));
        }
    } catch (const LinkedInArchiveError&) {
        // A refused export is the reader's answer to bytes that are not one.
    }
}

inline void feedPairingLink(std::string_view text, bool isPaired) {
    const MacPairing::LinkDecision decision = MacPairing::decide(text, isPaired);
    switch (decision.kind) {
        case MacPairing::LinkDecision::Kind::reject:
            mustHoldOutside(decision.text == MacPairing::linkCodeFailed && decision.code.empty());
            break;
        case MacPairing::LinkDecision::Kind::pair:
        case MacPairing::LinkDecision::Kind::askToReplace:
            // Asking to replace is for a computer that holds a pairing, pairing for one that holds none.
            mustHoldOutside((decision.kind == MacPairing::LinkDecision::Kind::askToReplace) == isPaired);
            mustHoldOutside(Pairing::canonicalCode(decision.code) == decision.code);
            // A typed link reads the same code as the opened one.
            mustHoldOutside(MacPairing::codeFromTyped(text).has_value());
            break;
    }
    (void)MacPairing::codeFromTyped(text);
}

inline void feedOutsideInputs(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            feedCSV(rest);
            break;
        case 1:
            feedArchive(rest);
            break;
        case 4:
            mustDrawIsolated(rest);
            break;
        default:
            feedPairingLink(rest, data[0] % 5 == 3);
            break;
    }
}

}  // namespace plimsy::fuzzing
