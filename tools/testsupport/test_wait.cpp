/*
 * Works out the deadline from the environment on first use, then keeps it for the process.
 */
#include "tools/testsupport/test_wait.h"

#include <cstdlib>
#include <limits>
#include <thread>

namespace plimsy::testing {

namespace {

constexpr std::chrono::milliseconds kUnscaledDeadline = std::chrono::minutes(3);

double waitScale() {
    const char* setting = std::getenv("PLIMSY_TEST_WAIT_SCALE");
    if (!setting || !*setting) return 1.0;
    char* end = nullptr;
    const double scale = std::strtod(setting, &end);
    // Text without a leading number, zero and negatives give 1; what follows the number is
    // ignored, so "2x" gives 2.
    return end != setting && scale > 0 ? scale : 1.0;
}

}  // namespace

std::chrono::milliseconds waitDeadline() {
    static const auto deadline = [] {
        const double scaled = static_cast<double>(kUnscaledDeadline.count()) * waitScale();
        const double most = static_cast<double>(std::numeric_limits<int>::max());
        // Capped so that waitDeadlineMs fits an int: a scale of 20000 would turn 180000 ms into
        // 3.6 billion.
        return std::chrono::milliseconds(
            static_cast<std::chrono::milliseconds::rep>(scaled < most ? scaled : most));
    }();
    return deadline;
}

int waitDeadlineMs() {
    return static_cast<int>(waitDeadline().count());
}

bool pollUntil(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + waitDeadline();
    while (!condition()) {
        // The clock is read only after a failed check, so the condition runs at least once.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace plimsy::testing
