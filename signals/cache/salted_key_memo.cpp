#include "signals/cache/salted_key_memo.h"

#include "people/handles/handle_key.h"

namespace plimsy {

std::string SaltedKeyMemo::cachedKey(std::string_view salt, std::string_view text) {
    if (!salt_ || *salt_ != salt) {
        salt_ = std::string(salt);
        keys_.clear();
    }
    std::string textKey(text);
    auto found = keys_.find(textKey);
    if (found != keys_.end()) return found->second;
    std::string key = HandleKey::key(salt, text);
    keys_.emplace(std::move(textKey), key);
    return key;
}

std::string SaltedKeyMemo::key(std::string_view salt, std::string_view handle) {
    std::lock_guard guard(mutex_);
    return cachedKey(salt, handle);
}

std::string SaltedKeyMemo::threadKey(std::string_view salt, std::string_view chatGuid) {
    std::string text = std::string(HandleKey::threadPrefix) + std::string(chatGuid);
    std::lock_guard guard(mutex_);
    return cachedKey(salt, text);
}

void SaltedKeyMemo::reset() {
    std::lock_guard guard(mutex_);
    salt_.reset();
    keys_.clear();
}

std::size_t SaltedKeyMemo::size() {
    std::lock_guard guard(mutex_);
    return keys_.size();
}

}  // namespace plimsy
