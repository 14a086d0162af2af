// Rows, a fixed clock and sinks that fail on a chosen call, for the placing state's tests.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/placing/mac_edit_runner.h"
#include "signals/placing/mac_label_sink.h"
#include "signals/placing/mac_placement_sink.h"
#include "signals/placing/mac_placing.h"

namespace placing_support {

using namespace plimsy;

// The trailing parameters default to empty, so a test names just what it needs.
inline MacPersonRow placingRow(const std::string& id, const std::string& name,
                               std::vector<MacLine> lines = {}, std::vector<std::string> tags = {},
                               std::optional<std::string> phoneCity = {},
                               std::vector<std::string> crewIDs = {}, std::vector<std::string> crews = {}) {
    MacPersonRow::Made made;
    made.id = id;
    // The id sorts before its longer variant, "a" before "a-other", and the preview sink names a
    // placement by the smallest key. That is why tests can look up "a|social" by the plain id.
    made.keys = {id, id + "-other"};
    made.name = name;
    // Without a space find returns npos, and substr then takes the whole name as the first name.
    made.firstName = name.substr(0, name.find(' '));
    made.lines = std::move(lines);
    made.tags = std::move(tags);
    made.phoneCity = std::move(phoneCity);
    made.crewIDs = std::move(crewIDs);
    made.crews = std::move(crews);
    return MacPersonRow(std::move(made));
}

// The same instant on every call, so results don't depend on when a test runs. It is passed as a
// function where a clock is wanted and called where a date is.
inline Date placingClock() {
    return Date::since1970(1'790'000'000);
}

// A runner that keeps the writes until the test runs them, in order, as a worker would.
class HeldRunner : public MacEditRunner {
public:
    // Returns without running either callback, which lets a test look at the state while a write
    // is still pending.
    void run(Write write, Done done) override { held_.emplace_back(std::move(write), std::move(done)); }
    std::size_t held() const { return held_.size(); }
    void runAll() {
        // Empties the queue before running anything. A done callback that starts another edit then
        // adds to a fresh list, not to the one being looped over, and that write waits for the
        // next runAll.
        auto held = std::exchange(held_, {});
        for (auto& [write, done] : held) MacEditRunner::run(std::move(write), std::move(done));
    }

private:
    std::vector<std::pair<Write, Done>> held_;
};

// A preview sink whose nth write call (counted from 1, over all four writes) throws.
class FailingPreviewSink : public MacPreviewSink {
public:
    explicit FailingPreviewSink(const std::vector<MacPersonRow>& rows, int failOn = 0)
        : MacPreviewSink(rows, placingClock()), failOn(failOn) {}
    // Public and changeable, so a test can aim at the next write with calls + 1. With 0 no call
    // fails.
    int failOn;
    int calls = 0;
    bool live = true;

    bool canPlace() override { return live; }
    void place(const Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull, Date at) override {
        // Counts before writing, so a failing call changes neither the placements nor the log. The
        // other three writes keep the same order.
        tick();
        MacPreviewSink::place(keys, layer, ring, pull, at);
    }
    void setPull(const Keys& keys, Layer layer, std::optional<Pull> pull, Date at) override {
        tick();
        MacPreviewSink::setPull(keys, layer, pull, at);
    }
    void remove(const Keys& keys, Layer layer, Date at) override {
        tick();
        MacPreviewSink::remove(keys, layer, at);
    }
    void setKind(const Keys& keys, std::optional<BusinessKind> kind, Date at) override {
        tick();
        MacPreviewSink::setKind(keys, kind, at);
    }

private:
    void tick() {
        // Equality makes exactly one call fail: with failOn 2, call 3 works again, which rollback
        // and a repeated undo rely on. The error is a plain std::runtime_error, as a disk fault
        // might give, not the sink's own refusal.
        if (++calls == failOn) throw std::runtime_error("disk full");
    }
};

// A preview label sink whose nth write throws the given error.
class FailingPreviewLabelSink : public MacPreviewLabelSink {
public:
    // Starts out live, so edits reach the counted writes below; failOn is set afterwards on the
    // object.
    FailingPreviewLabelSink(bool unplaced = false, bool context = true)
        : MacPreviewLabelSink(MacPlacingAvailability::live, unplaced, context) {}
    int failOn = 0;
    int calls = 0;

    void setTags(const Keys& keys, const std::vector<std::string>& tags, Date at) override {
        tick();
        MacPreviewLabelSink::setTags(keys, tags, at);
    }
    void setCity(const Keys& keys, const std::optional<std::string>& city, Date at) override {
        tick();
        MacPreviewLabelSink::setCity(keys, city, at);
    }
    void setCrews(const Keys& keys, const std::vector<std::string>& crewIDs, Date at) override {
        tick();
        MacPreviewLabelSink::setCrews(keys, crewIDs, at);
    }
    void setContext(const Keys& keys, const std::optional<std::string>& context, Date at) override {
        tick();
        MacPreviewLabelSink::setContext(keys, context, at);
    }

private:
    void tick() {
        // One count runs over all four label writes, and the throw comes before the base class
        // records anything.
        if (++calls == failOn) throw std::runtime_error("disk full");
    }
};

}  // namespace placing_support
