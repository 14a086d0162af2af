// The Guide page's level tabs and step cards and the Home card, computed from the guide
// progress shared with the phone.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "people/navigation/guide.h"
#include "signals/navigation/mac_text_scale.h"

namespace plimsy::MacNav {

struct GuideCard {
    GuideStepID id = GuideStepID::place;
    int number = 1;  // 1-based among all the guide's steps
    bool done = false;
    std::string headline;
    std::optional<std::string> verb;
    std::vector<std::string> how;
    std::optional<std::string> youllSee;
    std::string bestOn;
    std::optional<std::string> button;    // absent when the step is the phone's alone
    std::optional<std::string> onIPhone;  // the line shown instead of a button
    std::optional<std::string> note;      // what stands in the step's way, said on the card
    bool primary = false;                 // the step to do next in its level
    NavDoor door;

    auto operator<=>(const GuideCard&) const = default;
};

struct GuideTab {
    GuideLevel level = GuideLevel::basic;
    std::string title;
    std::optional<std::string> aim;
    std::optional<std::string> progress;

    auto operator<=>(const GuideTab&) const = default;
};

struct Home {
    std::optional<std::string> whatMoved;
    std::optional<std::string> nextLine;
    std::optional<GuideCard> next;
    std::optional<std::string> placeMore;
    std::string reconnect;
    std::string matchUpdateLine;

    auto operator<=>(const Home&) const = default;
};

// The facts the Mac knows: placed people (never below 0) and whether an archive was read.
GuideFacts guideFacts(int placed, bool archiveRead);
// `linkedInUnopened`: the kept LinkedIn database could not be opened, so whether an archive was
// brought in is not known: the LinkedIn step says so rather than only asking for one.
std::vector<GuideCard> guideCards(const GuideProgress& progress, GuideLevel level, bool linkedInUnopened);
std::vector<GuideTab> guideTabs(const GuideProgress& progress);
// The level of the next step; basic once every step is done.
GuideLevel guideOpensOn(const GuideProgress& progress);
// The text role each part of a step is drawn in.
MacTextStyle guideTextStyle(GuideTextRole role);
Home home(const GuideProgress& progress, bool showsWhatMoved, bool linkedInOn, bool hasFile, int toConfirm,
          bool linkedInUnopened, const std::string& locale = {});
// The Home card's LinkedIn line opens the match-and-update round rather than the LinkedIn page.
bool matchUpdateOpensRound(bool linkedInOn, bool hasFile, int toConfirm);

}  // namespace plimsy::MacNav
