/*
 * Keeps two slots of 2,048 bytes in one small file and overwrites them in place: the first names
 * the folder of the change held now, the second that of a change lost earlier. The constructor
 * takes the room and moves a leftover held entry to the lost slot; afterwards each note rewrites
 * one whole slot. The public methods take lock_, which is not recursive, so the slot helpers rely
 * on their caller and must not lock again.
 */
#include "app/sync/held_change_note.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace plimsy {

namespace {

constexpr std::size_t heldSlot = 0;
constexpr std::size_t lostSlot = 1;

// pwrite may take fewer bytes than asked, so the rest goes out from where it stopped. An
// interrupted call is repeated; a result of zero counts as failure, or the loop might never end.
bool writeAll(int descriptor, const char* bytes, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor, bytes, size, at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
        at += written;
    }
    return true;
}

}  // namespace

HeldChangeNote::HeldChangeNote(std::filesystem::path file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor_ < 0) return;
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    // A file of 1,000 bytes gets 3,096 zeros from offset 1,000 on; what it already holds is kept.
    if (static_cast<std::size_t>(info.st_size) < fileSize) {
        // The room is taken now, with real zeros rather than a hole, while the folder has it.
        const std::vector<char> zeros(fileSize - static_cast<std::size_t>(info.st_size), '\0');
        if (!writeAll(descriptor_, zeros.data(), zeros.size(), info.st_size) || ::fsync(descriptor_) != 0) {
            ::close(descriptor_);
            descriptor_ = -1;
            return;
        }
    }
    std::string lost = readSlot(lostSlot);
    // A change this file says was held when the last run ended was lost with it.
    if (const std::string held = readSlot(heldSlot); !held.empty()) {
        lost = held;
        // The lost slot is written first: a run that ends between the two writes leaves the change
        // in both, and the next run moves it again.
        writeSlot(lostSlot, lost);
        writeSlot(heldSlot, {});
    }
    if (!lost.empty()) lost_ = lost;
}

HeldChangeNote::~HeldChangeNote() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool HeldChangeNote::reserved() const {
    std::lock_guard guard(lock_);
    return descriptor_ >= 0;
}

std::optional<std::string> HeldChangeNote::lostChange() const {
    std::lock_guard guard(lock_);
    return lost_;
}

void HeldChangeNote::dismissLostChange() {
    std::lock_guard guard(lock_);
    lost_.reset();
    writeSlot(lostSlot, {});
}

bool HeldChangeNote::noteHeld(const std::optional<std::string>& folder) {
    std::lock_guard guard(lock_);
    // No folder becomes an empty text, a slot of zeros, which the constructor reads as nothing
    // held.
    return writeSlot(heldSlot, folder.value_or(std::string()));
}

bool HeldChangeNote::writeSlot(std::size_t slot, const std::string& text) {
    if (descriptor_ < 0) return false;
    // The whole slot, over the bytes already there: the file never grows.
    std::vector<char> bytes(slotSize, '\0');
    // At most 2,047 bytes are copied, so a zero ends every text.
    std::copy_n(text.begin(), std::min(text.size(), slotSize - 1), bytes.begin());
    return writeAll(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(slot * slotSize)) &&
           ::fdatasync(descriptor_) == 0;
}

std::string HeldChangeNote::readSlot(std::size_t slot) const {
    if (descriptor_ < 0) return {};
    std::vector<char> bytes(slotSize, '\0');
    std::size_t filled = 0;
    while (filled < slotSize) {
        const ssize_t got = ::pread(descriptor_, bytes.data() + filled, slotSize - filled,
                                    static_cast<off_t>(slot * slotSize + filled));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.back() = '\0';
    return std::string(bytes.data());
}

}  // namespace plimsy
