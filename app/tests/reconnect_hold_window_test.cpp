// Reconnect's Done in the window, pressed again once the page is back while the first write
// waits: the page's controls are made anew after a page switch, so only the model's hold keeps
// the second press from writing the topic done again, which would leave "done" with a toast
// that has no undo.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/core/act_tally.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/tests/door_count.h"
#include "app/tests/window_fixture.h"
#include "people/base/window_thread.h"
#include "people/linkedin/linkedin_host_store.h"
#include "people/sync/sync_secrets.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy {
namespace reconnect_hold_window_test {

using testing::waitUntil;
using testing::WindowFixture;

// The outreach book's writes wait here, off the window's thread, until the test lets them on.
struct BookGate {
    std::mutex lock;
    std::atomic<int> writes = 0;
};

class GatedStore : public LinkedInHostStore {
public:
    GatedStore(std::shared_ptr<LinkedInHostStore> inner, std::shared_ptr<BookGate> gate)
        : inner_(std::move(inner)), gate_(std::move(gate)) {}
    std::optional<SyncLinkedInDelta> syncDelta(const SyncLinkedInHello& hello) override {
        return inner_->syncDelta(hello);
    }
    OutreachBook outreachBook(Date now, const Calendar& calendar) override {
        return inner_->outreachBook(now, calendar);
    }
    void mergeOutreachBook(const OutreachBook& book, Date now, const Calendar& calendar) override {
        inner_->mergeOutreachBook(book, now, calendar);
    }
    OutreachUndo changeOutreachBook(const std::function<OutreachUndo(OutreachBook&)>& change, Date now,
                                    const Calendar& calendar) override {
        ++gate_->writes;
        if (!window_thread::isMarked()) {
            const std::lock_guard wait(gate_->lock);  // held by the test while the write is to wait
        }
        return inner_->changeOutreachBook(change, now, calendar);
    }

private:
    std::shared_ptr<LinkedInHostStore> inner_;
    std::shared_ptr<BookGate> gate_;
};

// Paired with the sample's phone, whose outreach book the LinkedIn database holds.
std::unique_ptr<WindowFixture> pairedWithTheBook() {
    return std::make_unique<WindowFixture>(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            testing::settle(model);
        },
        [](testing::ModelFixture& fixture) {
            const SamplePhoneSide phone = testing::pairWithSamplePhone(fixture);
            LinkedInMacStore(fixture.state())
                .mergeOutreachBook(phone.push.reconnect->book, fixture.now, Calendar::inZone("UTC"));
        });
}

void showReconnect(WindowFixture& w) {
    w.context()->selectItem("reconnect");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect"); }));
}

TEST(ReconnectHoldWindow, DoneAgainAfterAPageSwitchWhileTheFirstWaitsDoesNothing) {
    const std::unique_ptr<WindowFixture> window = pairedWithTheBook();
    WindowFixture& w = *window;
    MacReconnectModel* reconnect = w.model->reconnect();
    auto gate = std::make_shared<BookGate>();
    MacReconnectLinks links = reconnect->links();
    links.store = [inner = links.store, gate]() -> std::shared_ptr<LinkedInHostStore> {
        auto store = inner ? inner() : nullptr;
        return store ? std::make_shared<GatedStore>(store, gate) : nullptr;
    };
    reconnect->setMac(reconnect->mac(), std::move(links));

    showReconnect(w);
    ASSERT_TRUE(waitUntil([&] { return reconnect->page() && !reconnect->page()->list.rows().empty(); }));
    // A person of the list on an open topic: the card shows the topic with its Done.
    std::optional<ReconnectSubject> onTopic;
    for (const ReconnectRow& row : reconnect->page()->list.rows())
        for (const auto& [id, member] : reconnect->page()->book.members)
            if (!onTopic && member.subject == row.subject.key() && member.on && !member.done)
                onTopic = row.subject;
    ASSERT_TRUE(onTopic) << "the sample's book has someone of the list on a topic";
    reconnect->setSelected(*onTopic);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.box.done"); }));

    testing::DoorCount door(QStringLiteral("reconnect.done"));
    {
        std::unique_lock held(gate->lock);
        w.click(w.find("mac.reconnect.box.done"));
        ASSERT_TRUE(waitUntil([&] { return gate->writes.load() == 1; }))
            << "the first Done waits on the book";

        w.context()->selectItem("home");
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.home"); }));
        showReconnect(w);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.box.done"); }))
            << "the topic is not done yet: its Done is there again";
        w.click(w.find("mac.reconnect.box.done"));
        ASSERT_TRUE(testing::waitForFrame(*w.window()));
        EXPECT_EQ(door.entered, 1);
        EXPECT_EQ(door.refused, 1) << "the second Done reached the model and was held there";
    }
    ASSERT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    EXPECT_EQ(gate->writes.load(), 1) << "one write for the topic";
    ASSERT_TRUE(reconnect->toast());
    EXPECT_TRUE(reconnect->toast()->undo.has_value()) << "done, and Undo offered";
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.toast.undo"); }));
}

}  // namespace reconnect_hold_window_test
}  // namespace plimsy
