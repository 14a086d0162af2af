// The AirDrop pairing: the salt and nonce that key and mark every head-start file sent by
// AirDrop, and the two places the record lives (the desktop's secret service, or memory only).
// A different pairing from the Wi-Fi sync's secrets, with its own item.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "people/base/bytes.h"
#include "signals/synchost/keyring_item.h"

namespace plimsy {

class SecretStore;

struct PairingRecord {
    std::string salt;   // keys every handle of the head start
    std::string nonce;  // 32 lower-case hex characters

    // The 8-character fingerprint of the salt that marks which pairing a mark or bundle is of.
    std::string fingerprint() const;

    // {"salt":...,"nonce":...} in that order, compact.
    std::string encode() const;
    // Nothing for empty data, data that is not JSON, or an object without the two strings;
    // member order and unknown members do not matter.
    static std::optional<PairingRecord> decode(ByteView data);

    bool operator==(const PairingRecord&) const = default;
};

// Where the record is kept. Calls may block (the secret service): keep them off the window's
// thread.
class PairingStore {
public:
    virtual ~PairingStore() = default;
    // The stored record; nothing when none is stored or what is stored is not a record. Throws
    // SecretStoreError when the keyring gives no answer (locked, not answering, refusing): the
    // record may be there.
    virtual std::optional<PairingRecord> load() = 0;
    // Throws when the record could not be stored.
    virtual void save(const PairingRecord& record) = 0;
    // Forgets the record. Throws SecretStoreError when it could not be forgotten (it may then
    // come back at the next load).
    virtual void clear() = 0;
};

// Memory only; starts with the given record. Safe from any thread.
using MemoryPairingStore = MemoryRecordStore<PairingRecord, PairingStore>;

// One generic-password item, service "app.plimsy.mac.pairing", account "v1", holding the JSON
// form of the record. Clearing blanks an existing item rather than deleting it; a blank item,
// like a missing or unreadable one, reads as no pairing.
class PairingKeychain : public PairingStore {
public:
    static constexpr const char* service = "app.plimsy.mac.pairing";
    static constexpr const char* account = "v1";
    static constexpr const char* label = "Plimsy for Mac pairing";
    static constexpr KeyringItem item{service, account, label};

    explicit PairingKeychain(std::shared_ptr<SecretStore> store) : store_(std::move(store)) {}
    std::optional<PairingRecord> load() override;
    // Both throw SecretStoreError carrying the secret service's code.
    void save(const PairingRecord& record) override;
    void clear() override;

private:
    std::shared_ptr<SecretStore> store_;
};

}  // namespace plimsy
