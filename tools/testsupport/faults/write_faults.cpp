/*
 * Keeps the process's one plan of refused writes and answers for it on two routes. The constructor
 * installs the SQLite layer, starts the plan and sets the file gate; the gate and the layer then
 * both ask plan::decide, which counts the write and returns a fault or nothing. One mutex guards
 * the plan, as writes may come from several threads at once. Its counts outlast stop() and are
 * cleared by the next start().
 */
#include "tools/testsupport/faults/write_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "people/base/file_write_gate.h"
#include "tools/testsupport/faults/fault_plan.h"
#include "tools/testsupport/faults/sqlite_fault_layer.h"

namespace plimsy::faults {

namespace fs = std::filesystem;

namespace plan {

namespace {

struct Plan {
    std::mutex lock;
    bool active = false;  // guarded by lock
    bool lifted = false;  // guarded by lock
    fs::path target;      // guarded by lock
    WriteFault fault = WriteFault::diskFull;
    // The refused range is counted from 1 and includes both ends; an empty last leaves it open.
    std::size_t first = 1;
    std::optional<std::size_t> last;
    std::size_t seen = 0;
    std::size_t refused = 0;
    std::vector<fs::path> filesRefused;
};

// Built on first use, so a database opened during static initialisation already finds a plan, an
// inactive one.
Plan& thePlan() {
    static Plan plan;
    return plan;
}

// Makes paths comparable as text: "/s/x/../a" becomes "/s/a". Symbolic links are not resolved, so
// a target and a path that reach one file by different links do not match.
fs::path absoluteOf(const fs::path& path) {
    std::error_code ignored;
    fs::path absolute = fs::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).lexically_normal();
}

}  // namespace

void start(const fs::path& target, WriteFault fault, std::size_t first, std::optional<std::size_t> last) {
    Plan& plan = thePlan();
    std::lock_guard guard(plan.lock);
    if (plan.active) ADD_FAILURE() << "a WriteFaults already lives: one at a time";
    plan.active = true;
    plan.lifted = false;
    plan.target = absoluteOf(target);
    plan.fault = fault;
    plan.first = first;
    plan.last = last;
    plan.seen = 0;
    plan.refused = 0;
    plan.filesRefused.clear();
}

void lift() {
    Plan& plan = thePlan();
    std::lock_guard guard(plan.lock);
    // The plan stays active, so writes after a lift are still counted in seen, unlike after
    // stop().
    plan.lifted = true;
}

void stop() {
    Plan& plan = thePlan();
    std::lock_guard guard(plan.lock);
    plan.active = false;
}

std::size_t seen() {
    Plan& plan = thePlan();
    std::lock_guard guard(plan.lock);
    return plan.seen;
}

std::size_t refused() {
    Plan& plan = thePlan();
    std::lock_guard guard(plan.lock);
    return plan.refused;
}

std::vector<fs::path> filesRefused() {
    Plan& plan = thePlan();
    std::lock_guard guard(plan.lock);
    return plan.filesRefused;
}

std::optional<WriteFault> decide(const fs::path& path, bool freesRoom) {
    Plan& plan = thePlan();
    std::lock_guard guard(plan.lock);
    if (!plan.active || !WriteFaults::isUnder(absoluteOf(path), plan.target)) return std::nullopt;
    // Each write under the target takes a number, even one that is then let through, so the
    // numbers do not depend on the fault or on lift().
    const std::size_t number = ++plan.seen;
    // With first and last both 2, write 1 is below the range and goes on, write 2 is refused, and
    // write 3 is past it and goes on.
    if (plan.lifted || number < plan.first || (plan.last && number > *plan.last)) return std::nullopt;
    if (freesRoom && plan.fault == WriteFault::diskFull) return std::nullopt;
    ++plan.refused;
    const fs::path file = absoluteOf(path);
    if (std::find(plan.filesRefused.begin(), plan.filesRefused.end(), file) == plan.filesRefused.end())
        plan.filesRefused.push_back(file);
    return plan.fault;
}

}  // namespace plan

namespace {

class PlanGate : public FileWriteGate {
public:
    // Gives the gate an errno value, with 0 meaning the write may go on.
    int refusal(const fs::path& target) override {
        const auto fault = plan::decide(target);
        return fault ? errnoOf(*fault) : 0;
    }
};

PlanGate& theGate() {
    static PlanGate gate;
    return gate;
}

}  // namespace

WriteFaults::WriteFaults(fs::path target, WriteFault fault, std::size_t from)
    : WriteFaults(std::move(target), fault, from, std::nullopt) {}

WriteFaults WriteFaults::only(fs::path target, WriteFault fault, std::size_t nth) {
    // The class cannot be moved; returning the new object directly builds it in the caller's
    // place, so one constructor and one destructor run.
    return WriteFaults(std::move(target), fault, nth, nth);
}

WriteFaults::WriteFaults(fs::path target, WriteFault fault, std::size_t first,
                         std::optional<std::size_t> last) {
    sqlite_fault_layer::install();
    // The plan is started before the gate is set, so the gate's first question meets the new plan;
    // the destructor goes the other way round.
    plan::start(target, fault, first, last);
    setFileWriteGate(&theGate());
}

WriteFaults::~WriteFaults() {
    setFileWriteGate(nullptr);
    plan::stop();
}

void WriteFaults::lift() {
    plan::lift();
}

std::size_t WriteFaults::writesSeen() const {
    return plan::seen();
}

std::size_t WriteFaults::writesRefused() const {
    return plan::refused();
}

std::vector<fs::path> WriteFaults::filesRefused() const {
    return plan::filesRefused();
}

bool WriteFaults::isUnder(const fs::path& path, const fs::path& target) {
    const std::string& whole = path.native();
    const std::string& prefix = target.native();
    // A plain prefix is not enough: for the target "/s/a.sqlite", "/s/a.sqlite-wal" and
    // "/s/a.sqlite/x" match by the next character, while "/s/a.sqlite2" does not. A target ending
    // in a slash, such as "/s/", has already passed the separator, so any next character will do.
    if (whole.compare(0, prefix.size(), prefix) != 0) return false;
    if (whole.size() == prefix.size()) return true;
    const char next = whole[prefix.size()];
    return next == '/' || next == '-' || (!prefix.empty() && prefix.back() == '/');
}

}  // namespace plimsy::faults
