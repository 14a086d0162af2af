// Remembers the salted keys already computed under one salt, so that the sync host's head
// starts hash each handle once per pairing salt rather than once per hello. Shared by the sync
// host's reads and the keying of group threads; one lock, held for a whole look-up.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace plimsy {

class SaltedKeyMemo {
public:
    SaltedKeyMemo() = default;
    SaltedKeyMemo(const SaltedKeyMemo&) = delete;
    SaltedKeyMemo& operator=(const SaltedKeyMemo&) = delete;

    // HandleKey::key(salt, handle); the handle is keyed as given (normalise it first).
    std::string key(std::string_view salt, std::string_view handle);
    // The thread key of a group chat: key() of "thread:" followed by the GUID. Thread texts
    // and handles share one map; the prefix keeps them apart.
    std::string threadKey(std::string_view salt, std::string_view chatGuid);
    // Forgets the salt and every key.
    void reset();
    // How many texts are remembered under the current salt.
    std::size_t size();

private:
    // With the lock held: a new salt empties the map first.
    std::string cachedKey(std::string_view salt, std::string_view text);

    std::mutex mutex_;
    std::optional<std::string> salt_;
    std::unordered_map<std::string, std::string> keys_;
};

}  // namespace plimsy
