// A published value: a reader never waits while the value replaced is taken apart.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "people/base/published.h"

namespace base_published_test {

using namespace std::chrono_literals;

// A value that, as it is taken apart, has another thread read the published value, and tells
// whether that read was answered within a second.
struct ReadAsItEnds {
    plimsy::Published<ReadAsItEnds>* published = nullptr;
    std::optional<std::thread>* reader = nullptr;
    std::atomic<int>* answered = nullptr;  // 1 answered within the second, 0 not

    ~ReadAsItEnds() {
        if (!published) return;
        auto read = std::make_shared<std::atomic<bool>>(false);
        *reader = std::thread([published = published, read] {
            published->read();
            *read = true;
        });
        const auto until = std::chrono::steady_clock::now() + 1s;
        while (!*read && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        *answered = *read ? 1 : 0;
    }
};

TEST(Published, AReaderIsAnsweredWhileTheValueReplacedIsTakenApart) {
    plimsy::Published<ReadAsItEnds> published;
    std::optional<std::thread> reader;
    std::atomic<int> answered = -1;
    auto first = std::make_shared<ReadAsItEnds>();
    first->published = &published;
    first->reader = &reader;
    first->answered = &answered;
    published.publish(std::move(first));
    EXPECT_EQ(answered, -1) << "taken apart while published";

    // A reader's own reference keeps the value it read whole until it lets it go.
    std::shared_ptr<const ReadAsItEnds> held = published.read();
    published.publish(std::make_shared<ReadAsItEnds>());
    EXPECT_EQ(answered, -1) << "taken apart while a reader held it";
    EXPECT_EQ(held->published, &published);

    // The last reference goes with the reader's: taken apart there, not under the lock.
    held.reset();
    EXPECT_EQ(answered, 1) << "a read waited while the value replaced was taken apart";
    if (reader) reader->join();

    // Replaced with no reader holding it: taken apart by the publish, after the lock.
    answered = -1;
    reader.reset();
    auto second = std::make_shared<ReadAsItEnds>();
    second->published = &published;
    second->reader = &reader;
    second->answered = &answered;
    published.publish(std::move(second));
    published.publish(nullptr);
    EXPECT_EQ(answered, 1) << "a read waited while the value replaced was taken apart";
    if (reader) reader->join();
}

}  // namespace base_published_test
