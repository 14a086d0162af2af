// Where one step of a walk-through stands in its run, and everything the step's screen derives
// from that: the counter, the progress bars, the close word and whether a back button shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy::PlimsyStyle {

enum class WalkthroughKind { optIn, setup };

enum class WalkthroughClose { done, cancel, back };
std::string_view rawValue(WalkthroughClose close);
// Exact, case-sensitive match of "done", "cancel" or "back".
std::optional<WalkthroughClose> walkthroughCloseFromRaw(std::string_view raw);

// The caller's button words; there are no default words.
struct WalkthroughWords {
    std::string done;
    std::string cancel;
    std::string back;
    std::string skip;
    std::string next;  // kept with the words; the step takes its button title from its own field

    const std::string& word(WalkthroughClose close) const;
    friend bool operator==(const WalkthroughWords&, const WalkthroughWords&) = default;
};

struct WalkthroughToast {
    std::string text;
    std::string undo;
    friend bool operator==(const WalkthroughToast&, const WalkthroughToast&) = default;
};

class WalkthroughChrome {
public:
    // Never fails: a count below 1 becomes 1, the step is kept within the run and the first step
    // of the pass within 0 and the step.
    WalkthroughChrome(std::string name, int step, int count, int first, WalkthroughKind kind, bool skippable);

    const std::string& name() const { return name_; }
    int step() const { return step_; }
    int count() const { return count_; }
    int first() const { return first_; }
    WalkthroughKind kind() const { return kind_; }
    bool skippable() const { return skippable_; }

    int number() const { return step_ + 1; }
    // "Setup · 2 of 4".
    std::string kicker() const;
    // One entry per step, filled up to and including the current one.
    std::vector<bool> bars() const;
    bool isFirst() const { return first_ >= step_; }
    bool isLast() const { return step_ >= count_ - 1; }
    // Setup: back past the first step of the pass, cancel on it; opt-in: always done.
    WalkthroughClose close() const;
    // Opt-in runs past the first step of the pass show a separate back button.
    bool showsBack() const { return first_ < step_ && kind_ != WalkthroughKind::setup; }

    friend bool operator==(const WalkthroughChrome&, const WalkthroughChrome&) = default;

private:
    std::string name_;
    int step_;
    int count_;
    int first_;
    WalkthroughKind kind_;
    bool skippable_;
};

// A run of text with or without strong emphasis.
struct EmphasisSpan {
    std::string text;
    bool strong = false;
    friend bool operator==(const EmphasisSpan&, const EmphasisSpan&) = default;
};

// The line split into plain and emphasised runs: the first literal (case-sensitive) occurrence of
// each non-empty word stands out, also inside another word; a word listed twice stands out once.
std::vector<EmphasisSpan> emphasisSpans(std::string_view text, const std::vector<std::string>& words);

}  // namespace plimsy::PlimsyStyle
