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

}  // namespace plimsy
