// Access to the LinkedIn export's .zip: the names of its entries and the bytes of one entry,
// streamed. LinkedInZip runs the system unzip tool on a link to the chosen file and never
// unpacks anything to disk; tests feed the archive reader through their own sources.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

class LinkedInArchiveSource {
public:
    virtual ~LinkedInArchiveSource() = default;
    // Every entry name in the archive's order (folders as the tool lists them).
    virtual std::vector<std::string> list() const = 0;
    // Hands the entry's bytes to `body` in order, in chunks; returns when the entry is done.
    // `body` may have seen part of the entry when this throws. The archive reader reads
    // several entries at once, each on a thread of its own: a source must allow that.
    virtual void read(const std::string& name, const std::function<void(std::string_view)>& body) const = 0;
};

class LinkedInZip final : public LinkedInArchiveSource {
public:
    // The most bytes one entry may stream; a LinkedIn export's files stay far below it.
    static constexpr std::uint64_t defaultEntryCap = std::uint64_t{1} << 30;
    static constexpr std::size_t chunkBytes = 262144;
    static constexpr const char* tool = "/usr/bin/unzip";
    // The longest the tool may go without handing over a byte (or ending) before it is stopped
    // and the file refused: it may be waiting on a file that never answers (a pipe chosen as the
    // export), which a real archive never does.
    static constexpr std::chrono::milliseconds defaultStallLimit{30'000};

    // `workRoot` is the private work root; each call makes its own "li-<UUID>" folder in it,
    // holding only the link "archive.zip" to `url`, and removes it before returning. The tool
    // runs in a session of its own, without a terminal: it can never stop to ask for a password.
    LinkedInZip(std::filesystem::path url, std::filesystem::path workRoot,
                std::uint64_t entryCap = defaultEntryCap,
                std::chrono::milliseconds stallLimit = defaultStallLimit);

    // Throws LinkedInArchiveError::notAnArchive for a file the tool refuses (an encrypted export
    // among them) or that stalls it past the stall limit, and for an archive
    // naming an entry by an absolute path or with a ".." part, ::tooLarge for an entry whose
    // header claims more than the cap; file-system errors as they are.
    std::vector<std::string> list() const override;
    // Throws notAnArchive when the tool fails, tooLarge (after stopping the tool) when the
    // entry streams past the cap; what `body` throws passes through after the tool is stopped.
    void read(const std::string& name, const std::function<void(std::string_view)>& body) const override;

    const std::filesystem::path& url() const { return url_; }

    // A check the reads look at while the tool runs, at least every tenth of a second and at
    // every chunk: once it answers true, the tool is stopped and LinkedInArchiveError::stopped
    // thrown. Set before the first read.
    void stopWhen(std::function<bool()> stopped) { stopped_ = std::move(stopped); }

private:
    void run(const std::string& option, const std::optional<std::string>& pattern,
             const std::function<void(std::string_view)>& body, std::uint64_t cap) const;

    std::filesystem::path url_;
    std::filesystem::path workRoot_;
    std::uint64_t entryCap_;
    std::chrono::milliseconds stallLimit_;
    std::function<bool()> stopped_;
};

// The entry name as a literal unzip pattern: "*", "?", "[", "]" and "\" escaped.
std::string linkedInZipPattern(std::string_view name);

}  // namespace plimsy
