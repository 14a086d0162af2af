// The desktop's keyring refusing, for the tests of whatever keeps a secret in it: a store that
// answers as a Secret Service does when its collection is locked and no unlock prompt can be
// shown, or when no Secret Service runs on the session bus. Reads find nothing; writes and
// removals throw SecretStoreError with the service's own words.
#pragma once

#include <string>

#include "people/base/secret_store.h"

namespace plimsy::faults {

class RefusingKeyring : public InMemorySecretStore {
public:
    enum class Why { locked, notRunning };

    explicit RefusingKeyring(Why why = Why::locked) : why_(why) {}

    // What a refused write says, as SecretStoreError carries it.
    std::string words() const {
        return why_ == Why::locked
                   ? "Cannot create an item in a locked collection"
                   : "The name org.freedesktop.secrets was not provided by any .service files";
    }

    std::optional<Bytes> load(std::string_view, std::string_view) override { return std::nullopt; }
    void save(std::string_view, std::string_view, ByteView) override { refuse(); }
    void saveLabelled(std::string_view, std::string_view, ByteView, std::string_view) override { refuse(); }
    bool remove(std::string_view, std::string_view) override {
        refuse();
        return false;
    }

private:
    [[noreturn]] void refuse() const { throw SecretStoreError(why_ == Why::locked ? 2 : 1, words()); }

    Why why_;
};

}  // namespace plimsy::faults
