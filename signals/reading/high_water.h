// The mark of an incremental read: how far a read that was sent had seen each database,
// for which pairing salt, and when it was sent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "people/base/date.h"
#include "people/base/json.h"

namespace plimsy {

struct HighWater {
    std::string saltFingerprint;
    Date sentAt;
    std::int64_t messageRowID = 0;
    std::int64_t callPK = 0;
    std::int64_t chatRowID = 0;
    std::int64_t contactCreatedMicros = 0;

    bool operator==(const HighWater&) const = default;

    // How "sentAt" is written: ISO-8601 text with whole seconds (the stores and the sync
    // marks), or a number of seconds since 2001-01-01 (the platform's default coding).
    enum class DateCoding { iso8601, referenceSeconds };

    // An object with exactly the six field names as keys.
    json::Json toJson(DateCoding coding = DateCoding::iso8601) const;
    // All six keys are required; other keys are not read. ISO-8601 text with a fraction of a
    // second is refused. Throws json::JsonError.
    static HighWater fromJson(const json::Json& value, DateCoding coding = DateCoding::iso8601);
};

// Keeps one mark in the file "high-water.json" of the state folder.
class HighWaterStore {
public:
    explicit HighWaterStore(std::filesystem::path url) : url_(std::move(url)) {}
    // The store of a state folder: "<folder>/high-water.json".
    static HighWaterStore inFolder(const std::filesystem::path& stateFolder);

    const std::filesystem::path& url() const { return url_; }

    // The stored mark; nothing when the file is missing, unreadable or does not decode.
    std::optional<HighWater> load() const;
    // Creates the folder, then writes the mark atomically as JSON with sorted keys and
    // ISO-8601 dates. Throws the file system's error or FileError.
    void save(const HighWater& mark) const;
    // Removes the file; every error, a missing file included, is ignored.
    void clear() const;

private:
    std::filesystem::path url_;
};

}  // namespace plimsy
