// A small zip writer for the samples: stored and deflated entries with UTF-8 names, and the
// damaged forms the import's tests need (a size the data does not have).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy::sample_source {

class SampleZip {
public:
    struct Entry {
        std::string name;
        std::string data;
        bool deflate = true;
        // Written into both headers in place of the true size, to make a damaged archive.
        std::optional<std::uint32_t> claimedSize;
        // Marked as encrypted with a password, behind a 12-byte encryption header (the data
        // itself is not enciphered: a reader without the password never gets that far).
        bool encrypted = false;
    };

    // Adds a folder entry ("Folder/").
    void addFolder(const std::string& name);
    void add(Entry entry);
    void add(const std::string& name, std::string data) {
        add(Entry{name, std::move(data), true, std::nullopt, false});
    }

    // The whole archive; an archive without entries is the 22-byte end record alone.
    std::string bytes() const;
    // Writes the archive, creating missing folders. Throws SampleSourceError.
    void write(const std::filesystem::path& file) const;

private:
    std::vector<Entry> entries_;
    std::vector<bool> folders_;
};

// Raw deflate (no zlib header), as zip entries hold it.
std::string sampleDeflate(std::string_view data);

}  // namespace plimsy::sample_source
