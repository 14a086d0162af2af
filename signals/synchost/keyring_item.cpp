/*
 * Reads, writes and blanks one labelled item of the secret store.
 */
#include "signals/synchost/keyring_item.h"

#include "people/base/secret_store.h"

namespace plimsy {

std::optional<Bytes> KeyringItem::read(SecretStore& store) const {
    return store.load(service, account);
}

namespace {

// The item, once the user unlocked it when it was locked.
std::optional<Bytes> readUnlocked(SecretStore& store, const KeyringItem& item) {
    try {
        return item.read(store);
    } catch (const SecretStoreLockedError&) {
        // Tried once only: if the item is still locked after this, the second read's exception
        // goes to the caller.
        store.unlock();
        return item.read(store);
    }
}

}  // namespace

void KeyringItem::write(SecretStore& store, ByteView data) const {
    store.saveLabelled(service, account, data, label);
}

void KeyringItem::clear(SecretStore& store) const {
    const std::optional<Bytes> held = readUnlocked(store, *this);
    if (!held || held->empty()) return;
    write(store, Bytes{});
    // Read back because a write that returned doesn't prove that the old data is gone; a missing
    // item counts as cleared.
    const std::optional<Bytes> left = store.load(service, account);
    if (left && !left->empty()) throw SecretStoreError(-1, "the item still holds its data");
}

}  // namespace plimsy
