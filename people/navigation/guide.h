// The in-app Guide: its steps in two wordings, the usage facts that complete them and the
// progress computed from those facts. Step tables are built once and never change.
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/navigation/guide_level.h"
#include "people/navigation/nav_vocabulary.h"

namespace plimsy {

// "Level A · Basic" on the Mac, "A · Basic" on the phone.
std::string tabTitle(GuideLevel level, NavDevice device);

enum class GuideStepID { place, reconnect, composer, trip, tags, crew, addPerson, introduce, linkedIn };
inline constexpr std::array<GuideStepID, 9> allGuideStepIDs = {
    GuideStepID::place,     GuideStepID::reconnect, GuideStepID::composer,
    GuideStepID::trip,      GuideStepID::tags,      GuideStepID::crew,
    GuideStepID::addPerson, GuideStepID::introduce, GuideStepID::linkedIn};
std::string rawValue(GuideStepID id);
std::optional<GuideStepID> guideStepIDFromRawValue(const std::string& raw);
// Where the step's button leads.
NavDoor stepDoor(GuideStepID id);

// What the user has done, as the caller knows it.
struct GuideFacts {
    int placed = 0;
    bool reconnectOn = false;
    int remindersActedOn = 0;
    int mostPeopleInOneSend = 0;
    bool tagsOn = false;
    int tagged = 0;
    int crewSends = 0;
    int addedWithCardSent = 0;
    int introsSent = 0;
    bool linkedInImported = false;
    int plansMade = 0;

    auto operator<=>(const GuideFacts&) const = default;
};

// When a step counts as done.
struct GuideDoneWhen {
    enum class Kind {
        placed,
        reconnectOnAndActedOn,
        sentToMany,
        tagsOnAndTagged,
        crewUsedInSend,
        addedWithCardSent,
        introSent,
        linkedInImported,
        planMade
    };
    Kind kind = Kind::placed;
    int count = 0;  // the payload of placed, sentToMany and tagsOnAndTagged; 0 otherwise

    bool isMet(const GuideFacts& facts) const;
    auto operator<=>(const GuideDoneWhen&) const = default;
};

enum class GuideTextRole { headline, verb, why, how, youllSee, bestOn };

struct GuideStep {
    GuideStepID id = GuideStepID::place;
    GuideLevel level = GuideLevel::basic;
    std::optional<std::string> question;
    std::string title;
    std::optional<std::string> why;
    std::vector<std::string> how;
    std::optional<std::string> youllSee;
    std::string bestOn;
    std::string button;  // while the step is not done
    std::string again;   // once it is done
    GuideDoneWhen doneWhen;

    NavDoor door() const { return stepDoor(id); }
    // The texts shown in a role: the title shows once, as headline or under the question.
    std::vector<std::string> text(GuideTextRole role) const;
    auto operator<=>(const GuideStep&) const = default;
};

struct GuideProgress {
    std::vector<GuideStep> steps;
    std::set<GuideStepID> done;
    int placed = 0;

    bool isDone(GuideStepID id) const { return done.contains(id); }
    std::vector<GuideStep> stepsIn(GuideLevel level) const;
    // True also for a level with no steps.
    bool isDone(GuideLevel level) const;
    // The first step not done.
    std::optional<GuideStep> next() const;
    const std::string& button(const GuideStep& step) const;
    // "1 of 2 ✓"; none while no step of the level is done.
    std::optional<std::string> levelLine(GuideLevel level) const;
    // "Level B · Everyday · step 2 of 3"; none when every step is done.
    std::optional<std::string> homeLine() const;
    std::string placeRung() const;
    std::optional<std::string> placeMoreOffer() const;
    std::optional<GuideLevel> levelReadyOffer() const;

    bool operator==(const GuideProgress&) const = default;
};

namespace Guide {

enum class Words { r2, pq };
// The wording in use.
inline constexpr Words words = Words::pq;
inline constexpr std::array<int, 3> placeAims = {30, 100, 300};

std::optional<int> aim(GuideLevel level);
// The first aim above `placed`; none from 300 on.
std::optional<int> nextAim(int placed);
const std::vector<GuideStep>& steps(Words words);
GuideProgress progress(const GuideFacts& facts, Words words);

}  // namespace Guide

}  // namespace plimsy
