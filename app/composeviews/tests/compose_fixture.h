// A started app model on the generated sample, paired with a phone that pushed the sample's
// phone side (placements, tags, crews) through the host, its Messages group threads scanned and
// its Composer index built; and a window's Composer over a hand-off the test controls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/compose/compose_window.h"
#include "app/tests/model_fixture.h"
#include "local-sync/sync_client.h"
#include "local-sync/tests/patient_budget.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source_cache.h"

namespace plimsy::testing {

// The phone's store pushing the sample's phone side once.
class PushingPhoneStore : public PhoneStore {
public:
    explicit PushingPhoneStore(SyncPhoneItems items) : items_(std::move(items)) {}
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return items_; }

private:
    SyncPhoneItems items_;
};

// What the test's hand-off was asked, with the callbacks to answer through.
struct HandoffCalls {
    struct Call {
        MacComposeHandoff record;
        std::function<void(MacComposeDoor)> door;
        std::function<void(MacComposeOutcome)> finished;
    };
    std::vector<Call> calls;
    // Answers the door at once when set.
    std::optional<MacComposeDoor> door = MacComposeDoor::opened;

    ComposeModel::Handoff handoff() {
        return [this](const MacComposeHandoff& record, std::function<void(MacComposeDoor)> door,
                      std::function<void(MacComposeOutcome)> finished) {
            calls.push_back({record, door, std::move(finished)});
            if (this->door) door(*this->door);
        };
    }
};

inline ComposeWindow::Parts testParts(HandoffCalls& calls) {
    ComposeWindow::Parts parts;
    parts.handoff = calls.handoff();
    // The page tests look at a countdown while it runs and open the next message by hand: a
    // step of a minute keeps a slow frame on a busy machine from running the countdown out.
    parts.timing = {60'000, 4000};
    return parts;
}

// The sample, paired and pushed, with everything the Composer's targets come from.
struct PairedSample {
    ModelFixture fixture{false};
    std::unique_ptr<MacModel> model;
    SampleSourceSummary summary;

    PairedSample() {
        // Enough people, cards and chats for every kind of target, small enough to read quickly.
        SampleSourceOptions options = SampleSourceOptions::tiny(5);
        options.people = 60;
        options.cards = 48;
        options.groupChats = 6;
        options.messages = 1500;
        options.calls = 150;
        summary = copyOfSampleSource(fixture.source(), options);
        fixture.now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
        fixture.arguments << "-PlimsyMacPairCode"
                          << "ABCD-EFGH";
        model = fixture.start();
        model->applyLaunchOptions();
        MacOrbitModel* orbit = model->orbitModel();
        EXPECT_TRUE(waitUntil([&] { return model->sync()->listening() && model->sync()->port(); }));
        const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*model->sync()->port()));
        EXPECT_TRUE(route);
        if (!route) return;
        SyncSecrets secrets;
        std::thread pairing([&] {
            secrets = SyncClient::pair("ABCDEFGH", *route,
                                       plimsy::testing::patientBudget(SyncClient::Budget::pairing));
        });
        EXPECT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));
        pairing.join();
        settle(*model);
        const int reloadsBefore = model->orbitReloads();
        const SamplePhoneSide phone = makeSamplePhoneSide(summary, secrets.handleSalt);
        PushingPhoneStore store(SyncPhoneItems{phone.push.items, phone.push.counts});
        std::thread pull([&] {
            SyncClient::pull(secrets, store, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                             SyncWire::version, 7, true);
        });
        pull.join();
        // The pull's placements reach the orbit through one reload after a delay.
        EXPECT_TRUE(waitUntil([&] {
            return model->orbitReloads() > reloadsBefore && !orbitReloadDue(*model) && orbit->ready() &&
                   !orbit->loading() && !orbit->crewChoices().empty();
        }));
        model->scanGroupThreads();
        settle(*model);
        model->loadContactNames();
        settle(*model);
        EXPECT_TRUE(waitUntil([&] {
            const auto& index = model->composeIndex();
            return index && !index->threads().empty() && index->isCurrent(model->composeInputs());
        }));
    }
};

}  // namespace plimsy::testing
