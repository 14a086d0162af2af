#include "signals/synchost/keyring_item.h"

#include "people/base/secret_store.h"

namespace plimsy {

std::optional<Bytes> KeyringItem::read(SecretStore& store) const {
    try {
        return store.load(service, account);
    } catch (const SecretStoreError&) {
        return std::nullopt;  // a locked or refusing service reads as no record
    }
}

void KeyringItem::write(SecretStore& store, ByteView data) const {
    store.saveLabelled(service, account, data, label);
}

void KeyringItem::clear(SecretStore& store) const {
    const std::optional<Bytes> held = store.load(service, account);
    if (!held || held->empty()) return;
    write(store, Bytes{});
    const std::optional<Bytes> left = store.load(service, account);
    if (left && !left->empty()) throw SecretStoreError(-1, "the item still holds its data");
}

}  // namespace plimsy
