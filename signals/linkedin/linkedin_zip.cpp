#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "people/base/unicode.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/reading/private_folder.h"

extern char** environ;

namespace plimsy {

namespace fs = std::filesystem;

namespace {

// Splits the tool's listing at every line break (CR LF as one), dropping empty lines.
std::vector<std::string> listedNames(const std::string& bytes) {
    const std::u32string text = unicode::toScalars(bytes);
    std::vector<std::string> names;
    std::u32string line;
    const auto flush = [&]() {
        if (!line.empty()) names.push_back(unicode::fromScalars(line));
        line.clear();
    };
    for (char32_t c : text) {
        if (c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == U'\u0085' || c == U'\u2028' ||
            c == U'\u2029') {
            flush();
        } else {
            line.push_back(c);
        }
    }
    flush();
    return names;
}

// A name that would point outside a folder the archive were unpacked into.
bool escapesFolder(const std::string& name) {
    if (name.empty()) return false;
    if (name.front() == '/' || name.front() == '\\') return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::string_view part =
            std::string_view(name).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// The largest uncompressed size the tool's long listing declares: the fourth field of each
// entry line ("-rw-r--r--  3.0 unx 4294967280 b- 60 defN 25-Jun-01 12:00 name"); 0 when no
// line reads.
std::uint64_t largestDeclaredSize(const std::string& listing) {
    std::uint64_t largest = 0;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        const std::string_view line = std::string_view(listing).substr(start, end - start);
        start = end + 1;
        std::vector<std::string_view> fields;
        std::size_t at = 0;
        while (at < line.size() && fields.size() < 4) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
            const std::size_t from = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
            if (at > from) fields.push_back(line.substr(from, at - from));
        }
        if (fields.size() < 4 || fields[0].size() != 10) continue;
        std::uint64_t size = 0;
        bool digits = !fields[3].empty();
        for (char c : fields[3]) {
            if (c < '0' || c > '9' || size > (UINT64_MAX - 9) / 10) {
                digits = false;
                break;
            }
            size = size * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (digits && size > largest) largest = size;
    }
    return largest;
}

// The running tool: stopped and reaped on every way out, and its work folder removed.
class LinkedInUnzipRun {
public:
    LinkedInUnzipRun() = default;
    LinkedInUnzipRun(const LinkedInUnzipRun&) = delete;
    LinkedInUnzipRun& operator=(const LinkedInUnzipRun&) = delete;

    ~LinkedInUnzipRun() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        closeRead();
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }

    void closeRead() {
        if (readEnd >= 0) ::close(readEnd);
        readEnd = -1;
    }

    // The exit status once the tool is done; -1 when it did not exit normally.
    int wait() {
        int status = 0;
        pid_t done = -1;
        do {
            done = ::waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        pid = -1;
        if (done < 0 || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    fs::path folder;
    pid_t pid = -1;
    int readEnd = -1;
};

}  // namespace

std::string linkedInZipPattern(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    // A leading "-" would be read as the tool's options (unzip reads them after the archive's
    // name too); as a one-character set it is the name's own "-".
    if (name.starts_with('-')) {
        out += "[-]";
        name.remove_prefix(1);
    }
    for (char c : name) {
        if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

LinkedInZip::LinkedInZip(fs::path url, fs::path workRoot, std::uint64_t entryCap,
                         std::chrono::milliseconds stallLimit)
    : url_(std::move(url)), workRoot_(std::move(workRoot)), entryCap_(entryCap), stallLimit_(stallLimit) {}

std::vector<std::string> LinkedInZip::list() const {
    std::string listing;
    run(
        "-Z1", std::nullopt, [&listing](std::string_view chunk) { listing.append(chunk); }, 0);
    std::vector<std::string> names = listedNames(listing);
    for (const std::string& name : names)
        if (escapesFolder(name)) throw LinkedInArchiveError::notAnArchive();
    // An entry whose header claims more than the cap is refused before anything is read.
    std::string details;
    run(
        "-Zl", std::nullopt, [&details](std::string_view chunk) { details.append(chunk); }, 0);
    if (largestDeclaredSize(details) > entryCap_) throw LinkedInArchiveError::tooLarge();
    return names;
}

void LinkedInZip::read(const std::string& name, const std::function<void(std::string_view)>& body) const {
    run("-p", linkedInZipPattern(name), body, entryCap_);
}

void LinkedInZip::run(const std::string& option, const std::optional<std::string>& pattern,
                      const std::function<void(std::string_view)>& body, std::uint64_t cap) const {
    LinkedInUnzipRun running;
    running.folder = WorkRoot(workRoot_).makeFolder("li-");
    const fs::path link = running.folder / "archive.zip";
    fs::create_symlink(fs::absolute(url_).lexically_normal(), link);

    // The tool, its option, the link (never the chosen file's own path), then the pattern.
    std::vector<std::string> arguments{tool, option, link.string()};
    if (pattern) arguments.push_back(*pattern);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    running.readEnd = pipeEnds[0];
    // A pipe of one read's size lets the tool run a whole chunk ahead of the reader instead of
    // waking it every 64 KiB; where the system refuses the size, the pipe keeps its own.
    (void)::fcntl(pipeEnds[0], F_SETPIPE_SZ, static_cast<int>(chunkBytes));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A session of its own has no controlling terminal: the tool asks no password of a terminal
    // the application was started from, and fails the encrypted entry instead.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, tool, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) throw LinkedInArchiveError::notAnArchive();
    running.pid = pid;

    std::string chunk(chunkBytes, '\0');
    std::uint64_t total = 0;
    // The wait for the tool is cut into looks at the stop.
    constexpr std::chrono::milliseconds stopLook{100};
    const auto stopIfAsked = [this] {
        // The guard stops and reaps the tool on the way out.
        if (stopped_ && stopped_()) throw LinkedInArchiveError::stopped();
    };
    auto stalled = std::chrono::milliseconds::zero();
    for (;;) {
        stopIfAsked();
        pollfd ready{running.readEnd, POLLIN, 0};
        const auto wait = std::min(stopLook, stallLimit_ - stalled);
        const int polled = ::poll(&ready, 1, static_cast<int>(wait.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) {
            stalled += wait;
            // The guard stops and reaps the tool on the way out.
            if (stalled >= stallLimit_) throw LinkedInArchiveError::notAnArchive();
            continue;
        }
        stalled = std::chrono::milliseconds::zero();
        const ssize_t got = ::read(running.readEnd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<std::uint64_t>(got);
        // The guard stops and reaps the tool on the way out.
        if (cap > 0 && total > cap) throw LinkedInArchiveError::tooLarge();
        body(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    const int status = running.wait();
    running.closeRead();
    if (status != 0 && status != 1) throw LinkedInArchiveError::notAnArchive();
}

}  // namespace plimsy
