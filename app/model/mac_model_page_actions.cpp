// What the Home and Guide cards' buttons do, the Home page's LinkedIn line, and the guide
// progress from what this computer knows.
#include "app/model/mac_model.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/navigation/guide_cards.h"
#include "app/navigation/mac_debug_gate.h"
#include "app/orbit/orbit_page_model.h"
#include "signals/navigation/mac_nav_action.h"

namespace plimsy {

void MacModel::perform(const NavDoor& door) {
    const MacNav::Action action = MacNav::action(door);
    if (const auto* goTo = std::get_if<MacNav::actions::Go>(&action)) {
        go(goTo->place);
    } else if (const auto* guide = std::get_if<MacNav::actions::Guide>(&action)) {
        setGuideLevel(guide->level);
        setSelection(MacPage::guide);
    } else if (std::holds_alternative<MacNav::actions::PlacePeople>(action)) {
        MacOrbitModel* orbit = orbitModel();
        if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
        if (!orbit->filter().unplacedOnly) {
            MacGridFilter filter = orbit->filter();
            filter.unplacedOnly = true;
            orbit->setFilter(filter);
        }
        setSelection(MacPage::people);
    } else if (std::holds_alternative<MacNav::actions::TurnOnLinkedIn>(action)) {
        setSelection(MacPage::linkedIn);
    }
    // The phone's alone: the card shows its line, and nothing changes here.
}

void MacModel::openMatchUpdate() {
    setSelection(MacPage::linkedIn);
    if (linkedIn_->isOn() && linkedIn_->snapshot().counts.connections > 0 &&
        !linkedIn_->matchUpdate().empty())
        linkedIn_->openMatchUpdateRound();
}

int MacModel::placedCount() const {
    if (!orbit_ || orbit_->phase() != MacOrbitModel::Phase::ready) return 0;
    const std::int64_t placed = orbit_->people() - orbit_->unplacedTotal();
    return static_cast<int>(std::clamp<std::int64_t>(placed, 0, std::numeric_limits<int>::max()));
}

GuideProgress MacModel::guideProgress() const {
    const bool linkedInImported = linkedIn_->isOn() && linkedIn_->snapshot().counts.connections > 0;
    return Guide::progress(MacNav::guideFacts(placedCount(), linkedInImported), Guide::Words::pq);
}

void MacModel::setGuideLevel(std::optional<GuideLevel> level) {
    if (level == guideLevel_) return;
    guideLevel_ = level;
    Q_EMIT guideLevelChanged();
}

void MacModel::unlockDebug() {
    MacDebugGate::unlock(settings());
    // Unlocked first: going to the Debug row while locked would land on Features.
    setDebugUnlocked(true);
    go(MacNav::Place{MacPage::setup, NavSetupRow::debug});
}

}  // namespace plimsy
