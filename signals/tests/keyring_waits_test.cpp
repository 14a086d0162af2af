// Every wait on the keyring is the window's to end: a Secret Service of the test's own that shows
// an unlock prompt nobody answers, that never answers, or that refuses every call. The user's
// Cancel and the quit end the caller's wait at once, never by dismissing the prompt on the
// screen, a wait is said once it has lasted a second, and each answer is told from the others.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "people/base/secret_store.h"
#include "tools/testsupport/faults/keyring_stand_in.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;
using faults::SecretServiceStandIn;

namespace keyring_waits_test {

using Clock = std::chrono::steady_clock;

// What one call of the store came to, and how long after the end of its wait was asked.
struct Ended {
    enum class As { returned, locked, noAnswer, refused, stillWaiting } as = As::stillWaiting;
    std::string words;
    double secondsAfterEnd = -1;
};

const char* nameOf(Ended::As as) {
    switch (as) {
        case Ended::As::returned:
            return "returned";
        case Ended::As::locked:
            return "locked";
        case Ended::As::noAnswer:
            return "no answer";
        case Ended::As::refused:
            return "refused";
        case Ended::As::stillWaiting:
            return "still waiting";
    }
    return "?";
}

// Runs `call` on a thread, waits until the store says it is waiting and `shown` holds, ends the
// wait with `end`, and tells how the call ended. A call that never ends is left running.
Ended callThenEnd(
    SecretServiceStore& store, const std::function<void()>& call, const std::function<void()>& end,
    const std::function<bool()>& shown = [] { return true; }) {
    std::mutex lock;
    std::vector<bool> said;
    store.onWaitingForKeyring = [&](bool waiting) {
        std::lock_guard guard(lock);
        said.push_back(waiting);
    };
    auto outcome = std::make_shared<std::promise<Ended>>();
    std::future<Ended> ended = outcome->get_future();
    std::thread caller([call, outcome] {
        Ended result;
        try {
            call();
            result.as = Ended::As::returned;
        } catch (const SecretStoreLockedError& error) {
            result = {Ended::As::locked, error.what()};
        } catch (const SecretStoreNoAnswerError& error) {
            result = {Ended::As::noAnswer, error.what()};
        } catch (const SecretStoreError& error) {
            result = {Ended::As::refused, error.what()};
        }
        outcome->set_value(result);
    });
    const bool saidWaiting = plimsy::testing::pollUntil([&] {
        std::lock_guard guard(lock);
        return !said.empty();
    });
    EXPECT_TRUE(plimsy::testing::pollUntil(shown)) << "the prompt was never shown";
    EXPECT_TRUE(saidWaiting) << "the wait was never said";
    const auto endAt = Clock::now();
    end();
    Ended result;
    if (ended.wait_for(plimsy::testing::waitDeadline()) == std::future_status::ready) {
        result = ended.get();
        result.secondsAfterEnd = std::chrono::duration<double>(Clock::now() - endAt).count();
        caller.join();
    } else {
        caller.detach();  // stuck in the service: the fault this test is about
    }
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(said, (std::vector<bool>{true, false}))
            << "said once as it began to wait, and again as it ended";
    }
    store.onWaitingForKeyring = {};
    return result;
}

TEST(KeyringWaits, CancelAndTheQuitEndAWaitAtOnceAndLeaveAShownPromptToTheUser) {
    if (auto why = SecretServiceStandIn::missing()) GTEST_SKIP() << *why;
    using B = SecretServiceStandIn::Behaviour;
    struct Case {
        const char* name;
        B behaviour;
        bool save;  // a save (which asks for the unlock first) or a lookup
        bool quit;  // the quit's refusal, or the user's Cancel
        Ended::As expected;
    };
    const Case cases[] = {
        {"Cancel during the shown unlock prompt", B::promptNeverAnswered, true, false, Ended::As::locked},
        {"the quit during the shown unlock prompt", B::promptNeverAnswered, true, true, Ended::As::locked},
        {"Cancel during a lookup never answered", B::silent, false, false, Ended::As::noAnswer},
        {"the quit during a lookup never answered", B::silent, false, true, Ended::As::noAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecretServiceStandIn service(c.behaviour);
        SecretServiceStore store;
        Ended ended = callThenEnd(
            store,
            [&] {
                if (c.save)
                    store.save("app.test.waits", "v1", bytesOf("x"));
                else
                    store.load("app.test.waits", "v1");
            },
            [&] {
                if (c.quit)
                    store.refuseWaits();
                else
                    store.cancelWaits();
            },
            [&] { return c.behaviour != B::promptNeverAnswered || service.promptsShown() == 1; });
        EXPECT_EQ(nameOf(ended.as), std::string(nameOf(c.expected))) << ended.words;
        EXPECT_GE(ended.secondsAfterEnd, 0.0);
        EXPECT_LT(ended.secondsAfterEnd, 1.0) << "the wait outlived its end";
        if (c.behaviour == B::promptNeverAnswered) {
            EXPECT_EQ(service.promptsShown(), 1);
            EXPECT_EQ(service.promptsDismissed(), 0) << "the prompt on the screen was dismissed";
        }
        // After a quit nothing waits on the keyring again; after a Cancel the next act may.
        if (c.quit) {
            const auto before = Clock::now();
            EXPECT_THROW(store.load("app.test.waits", "v1"), SecretStoreError);
            EXPECT_LT(std::chrono::duration<double>(Clock::now() - before).count(), 0.5);
        }
    }
}

TEST(KeyringWaits, ALookupNeverAnsweredEndsByItselfAndALaterOneDoesNotWaitAgain) {
    if (auto why = SecretServiceStandIn::missing()) GTEST_SKIP() << *why;
    SecretServiceStandIn service(SecretServiceStandIn::Behaviour::silent);
    SecretServiceStore store;
    auto timedLoad = [&] {
        const auto before = Clock::now();
        EXPECT_THROW(store.load("app.test.waits", "v1"), SecretStoreNoAnswerError);
        return std::chrono::duration<double>(Clock::now() - before).count();
    };
    const double bound = std::chrono::duration<double>(SecretStore::lookupAnsweredWithin).count();
    const double first = timedLoad();
    EXPECT_GE(first, bound);
    EXPECT_LT(first, bound + 2.0) << "the bus's own 25 s";
    // The first is still asked of the service: the next shares it, and its time is already up.
    EXPECT_LT(timedLoad(), 1.0);
    EXPECT_EQ(service.callsTaken(), 1) << "the second lookup asked the service again";
}

TEST(KeyringWaits, AnUnlockAskedWhileOneIsOnTheScreenWaitsForThatOne) {
    if (auto why = SecretServiceStandIn::missing()) GTEST_SKIP() << *why;
    SecretServiceStandIn service(SecretServiceStandIn::Behaviour::promptNeverAnswered);
    SecretServiceStore store;
    for (int act = 0; act < 2; ++act) {
        Ended ended = callThenEnd(
            store, [&] { store.unlock(); }, [&] { store.cancelWaits(); },
            [&] { return service.promptsShown() == 1; });
        EXPECT_EQ(nameOf(ended.as), std::string(nameOf(Ended::As::locked)));
    }
    // Pair again twice, cancelled twice: still the one prompt, never dismissed from here.
    EXPECT_EQ(service.promptsShown(), 1);
    EXPECT_EQ(service.promptsDismissed(), 0);
    // A third act waits for it too, until the user dismisses it; the next act shows a new one.
    Ended dismissed = callThenEnd(
        store, [&] { store.unlock(); }, [&] { service.dismissPrompt(); },
        [&] { return service.promptsShown() == 1; });
    EXPECT_EQ(nameOf(dismissed.as), std::string(nameOf(Ended::As::locked)));
    Ended again = callThenEnd(
        store, [&] { store.unlock(); }, [&] { store.cancelWaits(); },
        [&] { return service.promptsShown() == 2; });
    EXPECT_EQ(nameOf(again.as), std::string(nameOf(Ended::As::locked)));
    EXPECT_EQ(service.promptsDismissed(), 0);
}

TEST(KeyringWaits, ARefusingServiceIsToldFromALockedOneWithItsOwnWords) {
    if (auto why = SecretServiceStandIn::missing()) GTEST_SKIP() << *why;
    SecretServiceStandIn service(SecretServiceStandIn::Behaviour::refusing);
    SecretServiceStore store;
    bool said = false;
    store.onWaitingForKeyring = [&](bool) { said = true; };
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "load");
        try {
            if (save)
                store.save("app.test.waits", "v1", bytesOf("x"));
            else
                store.load("app.test.waits", "v1");
            ADD_FAILURE() << "the refusal was taken for an answer";
        } catch (const SecretStoreLockedError& error) {
            ADD_FAILURE() << "a refusal said as locked: " << error.what();
        } catch (const SecretStoreNoAnswerError& error) {
            ADD_FAILURE() << "a refusal said as no answer: " << error.what();
        } catch (const SecretStoreError& error) {
            EXPECT_NE(std::string(error.what()).find(SecretServiceStandIn::refusal), std::string::npos)
                << error.what();
        }
    }
    EXPECT_FALSE(said) << "an answer within a second is not said as a wait";
}

}  // namespace keyring_waits_test
