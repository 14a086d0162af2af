// The note of a change held only in memory, kept where the write that could not be made cannot
// stop it: a small file of the state folder made while the folder could still be written, its
// room taken once and for all and its descriptor kept open, so that noting the folder later
// overwrites bytes already on disk. A full disk, or a folder (or file) made read-only since, then
// still takes the note. Plain C++; no call may run on the window's thread (they reach the disk).
//
// The file holds two slots: the change held now by this run, and the change the last run lost
// (it ended while a change was held: a SIGTERM, a logout, a crash), which stays until the user
// dismisses it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace plimsy {

class HeldChangeNote {
public:
    // The file's size, taken when it is made; a folder longer than a slot is cut at the slot.
    static constexpr std::size_t slotSize = 2'048;
    static constexpr std::size_t fileSize = 2 * slotSize;

    // Opens (or makes, and fills with zeros) `file`, and takes over a change the last run held
    // at its end as the lost change. Never throws: without the file nothing is noted.
    explicit HeldChangeNote(std::filesystem::path file);
    ~HeldChangeNote();
    HeldChangeNote(const HeldChangeNote&) = delete;
    HeldChangeNote& operator=(const HeldChangeNote&) = delete;

    // Whether the file is open with its room taken.
    bool reserved() const;
    // The folder that could not be written when the last run ended with a change held, until
    // dismissed.
    std::optional<std::string> lostChange() const;
    void dismissLostChange();

    // This run holds a change that `folder` could not take; none: it holds none any more (it was
    // written, or the user chose to quit without it). True when the note is on disk.
    bool noteHeld(const std::optional<std::string>& folder);

private:
    bool writeSlot(std::size_t slot, const std::string& text);
    std::string readSlot(std::size_t slot) const;

    mutable std::mutex lock_;
    int descriptor_ = -1;
    std::optional<std::string> lost_;
};

}  // namespace plimsy
