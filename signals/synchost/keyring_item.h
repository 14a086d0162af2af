// The two records the desktop's secret service keeps for the pairings, each in one item: the
// item's name and how it is read and written, and the memory-only twin of a record's store for
// runs that must leave no trace.
#pragma once

#include <mutex>
#include <optional>
#include <string_view>

#include "people/base/bytes.h"

namespace plimsy {

class SecretStore;

// One generic-password item, named by service and account, labelled for the user.
struct KeyringItem {
    const char* service;
    const char* account;
    const char* label;

    // The item's data; nothing when there is no item. Never asks the user. Throws
    // SecretStoreLockedError when the item is there but locked, and SecretStoreError when the
    // service refuses: neither is "no record".
    std::optional<Bytes> read(SecretStore& store) const;
    // Writes the item, replacing one under the same name. Throws SecretStoreError carrying the
    // secret service's code.
    void write(SecretStore& store, ByteView data) const;
    // Blanks the item's data, leaving the item in place, and makes none when there is none: a
    // blank item reads as no record, and the next write finds the item and replaces its data.
    // A locked item is unlocked first, through the store's own wait for the user. Throws
    // SecretStoreError when the service cannot be read, stays locked or refuses the write, or
    // when the item still holds data afterwards (the record may then come back at the next read).
    void clear(SecretStore& store) const;
};

// A record's store in memory only; starts with the given record. Safe from any thread.
template <class Record, class Store>
class MemoryRecordStore : public Store {
public:
    explicit MemoryRecordStore(std::optional<Record> record = std::nullopt) : record_(std::move(record)) {}
    std::optional<Record> load() override {
        std::lock_guard guard(lock_);
        return record_;
    }
    void save(const Record& record) override {
        std::lock_guard guard(lock_);
        record_ = record;
    }
    void clear() override {
        std::lock_guard guard(lock_);
        record_.reset();
    }

private:
    std::mutex lock_;
    std::optional<Record> record_;  // guarded by lock_
};

}  // namespace plimsy
