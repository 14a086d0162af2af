/*
 * Works out what a stepped walk-through shows, namely its counter text, progress bars and close
 * word, and splits text into plain and emphasised spans. The constructor forces step, count and
 * first into range once, and the other methods rely on that without checking again.
 */
#include "design-tokens/walkthrough.h"

#include <algorithm>
#include <array>

namespace plimsy::PlimsyStyle {

namespace {
// The position of a name is the enumerator's value, and both conversions below depend on it.
constexpr std::array<std::string_view, 3> closeNames{"done", "cancel", "back"};
}

std::string_view rawValue(WalkthroughClose close) {
    return closeNames[static_cast<std::size_t>(close)];
}

std::optional<WalkthroughClose> walkthroughCloseFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < closeNames.size(); ++i) {
        if (closeNames[i] == raw) return static_cast<WalkthroughClose>(i);
    }
    return std::nullopt;
}

// The result refers to a member, so it must not outlive this object.
const std::string& WalkthroughWords::word(WalkthroughClose close) const {
    switch (close) {
        case WalkthroughClose::done:
            return done;
        case WalkthroughClose::cancel:
            return cancel;
        case WalkthroughClose::back:
            return back;
    }
    return done;
}

WalkthroughChrome::WalkthroughChrome(std::string name, int step, int count, int first, WalkthroughKind kind,
                                     bool skippable)
    : name_(std::move(name)), kind_(kind), skippable_(skippable) {
    // The order matters, as each limit uses the one before: step 9, count 4, first 7 become count
    // 4, step 3, first 3. With at least one step, count_ - 1 is never negative.
    count_ = count >= 2 ? count : 1;
    step_ = std::min(std::max(step, 0), count_ - 1);
    first_ = std::min(std::max(first, 0), step_);
}

std::string WalkthroughChrome::kicker() const {
    return name_ + " \u00B7 " + std::to_string(number()) + " of " + std::to_string(count_);
}

std::vector<bool> WalkthroughChrome::bars() const {
    std::vector<bool> filled(static_cast<std::size_t>(count_));
    // The current step counts as filled, so step 1 of 4 fills two bars.
    for (int i = 0; i < count_; ++i) filled[static_cast<std::size_t>(i)] = i <= step_;
    return filled;
}

WalkthroughClose WalkthroughChrome::close() const {
    if (kind_ == WalkthroughKind::optIn) return WalkthroughClose::done;
    return first_ < step_ ? WalkthroughClose::back : WalkthroughClose::cancel;
}

std::vector<EmphasisSpan> emphasisSpans(std::string_view text, const std::vector<std::string>& words) {
    // Mark the emphasised bytes, then cut the text where the marking changes.
    std::vector<bool> strong(text.size(), false);
    for (const std::string& word : words) {
        if (word.empty()) continue;
        const std::size_t at = text.find(word);
        if (at == std::string_view::npos) continue;
        // Overlapping words merge: "ab" and "bc" in "abc" mark one span.
        std::fill(strong.begin() + static_cast<std::ptrdiff_t>(at),
                  strong.begin() + static_cast<std::ptrdiff_t>(at + word.size()), true);
    }
    std::vector<EmphasisSpan> spans;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A span starts at the first byte and at each change of marking, so empty text gives no
        // spans.
        if (spans.empty() || spans.back().strong != strong[i]) spans.push_back({std::string(), strong[i]});
        spans.back().text += text[i];
    }
    return spans;
}

}  // namespace plimsy::PlimsyStyle
