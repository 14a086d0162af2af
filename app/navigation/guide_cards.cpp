/*
 * Builds what the Guide page and the Home card display from a GuideProgress, without changing that
 * progress or keeping state between calls. guideCards makes one card per step of a level, and home
 * picks the next step's card out of that same list, so both places show the step alike. guideTabs
 * and guideOpensOn supply the tabs and the level to start on. The LinkedIn flags come from the
 * caller, since the progress alone does not tell whether the database could be opened.
 */
#include "app/navigation/guide_cards.h"

#include <algorithm>

#include "people/navigation/nav_words.h"
#include "signals/navigation/mac_nav_action.h"
#include "signals/shell/mac_nav_words.h"

namespace plimsy::MacNav {

GuideFacts guideFacts(int placed, bool archiveRead) {
    GuideFacts facts;
    facts.placed = std::max(placed, 0);
    facts.linkedInImported = archiveRead;
    return facts;
}

std::vector<GuideCard> guideCards(const GuideProgress& progress, GuideLevel level, bool linkedInUnopened) {
    const auto steps = progress.stepsIn(level);
    // The first unfinished step of this level, found before the cards are built so that at most
    // one step becomes primary. It stays empty when the whole level is done.
    std::optional<GuideStepID> current;
    for (const auto& step : steps)
        if (!progress.isDone(step.id)) {
            current = step.id;
            break;
        }

    std::vector<GuideCard> cards;
    for (const auto& step : steps) {
        GuideCard card;
        card.id = step.id;
        card.done = progress.isDone(step.id);
        // The position is looked up among all steps, not within the level: if three steps precede
        // this level's first one, its card is number 4. A step that is not found falls back to 1.
        auto at = std::find_if(progress.steps.begin(), progress.steps.end(),
                               [&](const GuideStep& s) { return s.id == step.id; });
        card.number = at == progress.steps.end() ? 1 : static_cast<int>(at - progress.steps.begin()) + 1;
        auto headline = step.text(GuideTextRole::headline);
        card.headline = headline.empty() ? step.title : headline.front();
        auto verb = step.text(GuideTextRole::verb);
        if (!verb.empty()) card.verb = verb.front();
        card.how = step.how;
        card.youllSee = step.youllSee;
        card.bestOn = step.id == GuideStepID::place
                          ? NavWords::placeRung(progress.placed) + " \u00b7 " + step.bestOn
                          : step.bestOn;
        card.door = step.door();
        // Held in a local because get_if returns a pointer into it, which has to stay valid while
        // the text is copied.
        const Action doorAction = action(card.door);
        if (const auto* phoneOnly = std::get_if<actions::OnYourIPhone>(&doorAction))
            card.onIPhone = phoneOnly->text;
        // A card for a phone-only step gets the line above and no button, so the two are not both
        // set.
        if (!card.onIPhone) card.button = progress.button(step);
        card.primary = current == step.id;
        if (linkedInUnopened && step.id == GuideStepID::linkedIn && !card.done)
            card.note = MacNavWords::matchUpdateUnopened;
        cards.push_back(std::move(card));
    }
    return cards;
}

std::vector<GuideTab> guideTabs(const GuideProgress& progress) {
    std::vector<GuideTab> tabs;
    for (auto level : allGuideLevels)
        tabs.push_back({level, tabTitle(level, NavDevice::mac), NavWords::levelSubtitle(level),
                        progress.levelLine(level)});
    return tabs;
}

GuideLevel guideOpensOn(const GuideProgress& progress) {
    // next() is empty when no step is left, hence the fallback.
    auto next = progress.next();
    return next ? next->level : GuideLevel::basic;
}

MacTextStyle guideTextStyle(GuideTextRole role) {
    switch (role) {
        case GuideTextRole::headline:
            return MacTextStyle::title;
        case GuideTextRole::verb:
            return MacTextStyle::title3;
        case GuideTextRole::why:
        case GuideTextRole::how:
        case GuideTextRole::youllSee:
            return MacTextStyle::callout;
        case GuideTextRole::bestOn:
            return MacTextStyle::caption;
    }
    // Reached only by a value outside the listed roles; with no default case, compilers can warn
    // when a new role is not handled.
    return MacTextStyle::body;
}

Home home(const GuideProgress& progress, bool showsWhatMoved, bool linkedInOn, bool hasFile, int toConfirm,
          bool linkedInUnopened, const std::string& locale) {
    Home card;
    if (showsWhatMoved) card.whatMoved = NavWords::whatMoved(NavDevice::mac);
    if (auto next = progress.next()) {
        // The cards are a temporary list owned by this loop, so the matching one can be moved out.
        // If no id matches, card.next stays empty.
        for (auto& guideCard : guideCards(progress, next->level, linkedInUnopened))
            if (guideCard.id == next->id) card.next = std::move(guideCard);
    }
    card.nextLine = progress.homeLine();
    card.placeMore = progress.placeMoreOffer();
    card.reconnect = NavWords::onYourIPhone(NavFeature::reconnect);
    // No connections shown because their database does not open is no archive missing.
    card.matchUpdateLine = linkedInOn && linkedInUnopened
                               ? std::string(MacNavWords::matchUpdateUnopened)
                               : MacNavWords::matchUpdateLine(linkedInOn, hasFile, toConfirm, locale);
    return card;
}

bool matchUpdateOpensRound(bool linkedInOn, bool hasFile, int toConfirm) {
    // With LinkedIn on and a file present, 1 to confirm opens the round and 0 does not.
    return linkedInOn && hasFile && toConfirm > 0;
}

}  // namespace plimsy::MacNav
