// The salted-key memo: the keys it gives are exactly HandleKey's, remembered per salt.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/cache/salted_key_memo.h"

namespace plimsy {
namespace read_cache_memo_test {

TEST(SaltedKeyMemo, RemembersKeysOfOneSaltAndStartsOverForAnother) {
    SaltedKeyMemo memo;
    EXPECT_EQ(memo.key("salt-1", "5551230001"), HandleKey::key("salt-1", "5551230001"));
    EXPECT_EQ(memo.key("salt-1", "5551230001"), HandleKey::key("salt-1", "5551230001"));
    EXPECT_EQ(memo.key("salt-1", "ann@example.com"), HandleKey::key("salt-1", "ann@example.com"));
    EXPECT_EQ(memo.size(), 2u);

    // A new salt empties the memo; going back computes the first salt's keys again, correctly.
    EXPECT_EQ(memo.key("salt-2", "5551230001"), HandleKey::key("salt-2", "5551230001"));
    EXPECT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo.key("salt-1", "5551230001"), HandleKey::key("salt-1", "5551230001"));
    EXPECT_EQ(memo.size(), 1u);

    // Thread keys share the map with handles; the "thread:" text is the same entry.
    EXPECT_EQ(memo.threadKey("salt-1", "chat123"), HandleKey::threadKey("salt-1", "chat123"));
    EXPECT_EQ(memo.key("salt-1", "thread:chat123"), HandleKey::threadKey("salt-1", "chat123"));
    EXPECT_EQ(memo.size(), 2u);

    memo.reset();
    EXPECT_EQ(memo.size(), 0u);
    EXPECT_EQ(memo.key("salt-1", "5551230001"), HandleKey::key("salt-1", "5551230001"));
    EXPECT_EQ(memo.size(), 1u);
}

TEST(SaltedKeyMemo, ThreadsAskingTogetherGetTheSameKeys) {
    SaltedKeyMemo memo;
    std::vector<std::string> handles;
    for (int i = 0; i < 200; ++i) handles.push_back("55512" + std::to_string(30000 + i));
    std::vector<std::vector<std::string>> got(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < got.size(); ++t) {
        threads.emplace_back([&, t] {
            for (const std::string& handle : handles) got[t].push_back(memo.key("salt", handle));
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& keys : got) {
        ASSERT_EQ(keys.size(), handles.size());
        for (std::size_t i = 0; i < handles.size(); ++i)
            EXPECT_EQ(keys[i], HandleKey::key("salt", handles[i]));
    }
    EXPECT_EQ(memo.size(), handles.size());
}

}  // namespace read_cache_memo_test
}  // namespace plimsy
