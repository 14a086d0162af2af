// The LinkedIn page model's switch and loads: the engine's snapshot read again
// (app/linkedin-page/linkedin_snapshot_loads.h), and the phone's people taken from the orbit
// (app/linkedin-page/linkedin_phone_people.h) and matched with the connections.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <utility>

#include "app/orbit/orbit_page_model.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

void LinkedInMacModel::setOn(bool on) {
    store(isOn_, on, &LinkedInMacModel::isOnChanged);
    import_.setShowingIn(false);
    if (on) {
        reload();
        return;
    }
    setSnapshot(LinkedInSnapshot::off());
    setList(LinkedInList{});
    // The orbit page model's LinkedIn marks arrive with the orbit page; nothing to clear yet.
}

void LinkedInMacModel::load(std::function<LinkedInSnapshot()> work) {
    loads_.load(std::move(work));
}

void LinkedInMacModel::reload() {
    loads_.reload();
}

void LinkedInMacModel::apply(LinkedInSnapshot snapshot) {
    loads_.apply(std::move(snapshot));
}

std::shared_ptr<const MacSharedRows> LinkedInMacModel::orbitPeople() const {
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    return orbit ? orbit->sharedPeople() : MacSharedRows::of(nullptr);
}

std::optional<std::int64_t> LinkedInMacModel::refreshPeople() {
    if (!isOn_) return std::nullopt;
    const std::int64_t refresh = ++peopleRefreshes_;
    // The connections are matched with the people taken, as they were when the refresh was asked.
    phonePeople_.refresh([this, at = now(), refresh](LinkedInPhonePeople::People people) {
        auto written =
            std::make_shared<LinkedInMatchesWritten>(LinkedInMatchesWritten{refresh, true, std::nullopt});
        // The store holds the matches with these very people, made today, and no connection was
        // written since: matching them again finds the same. (Each push the phone makes
        // while its user places people reloads the orbit, with the same people in new places;
        // each read, matched and compared every connection for nothing.) A score changes as the
        // days of quiet pass, so a new day matches again: while the phone pushes, a score is at
        // most a day behind (with no pushes, as before, until the next load). The list is built
        // again all the same, as for a snapshot read again and found the same: the rows show the
        // people's new places.
        if (matchedWith_ && matchedWith_->people == people && matchedWith_->day == dayOf(at) &&
            matchedWith_->writes == backend_->store->connectionWrites()) {
            snapshotShown(false);
            sayMatchesWritten(*written);
            if (matchesWritten) matchesWritten(*written);
            return;
        }
        matchedWith_.reset();
        auto with = std::make_shared<MatchedWith>(MatchedWith{people, dayOf(at), -1});
        loads_.loadWrote(
            [backend = backend_, people = std::move(people), at, written, with] {
                try {
                    return backend->engine.refresh(people, at, &with->writes);
                } catch (const std::exception&) {
                    // The matches stay as stored: the page shows the stored snapshot, and whoever
                    // asked for the refresh is told why they stay.
                    written->saved = false;
                    written->refused = saveFailureOf(std::current_exception());
                }
                try {
                    return backend->engine.snapshot();
                } catch (const std::exception&) {
                    return LinkedInSnapshot::off();
                }
            },
            [this, written, with, refresh] {
                // Only the newest refresh's people are taken: the store holds its matches.
                if (written->saved && with->writes >= 0 && refresh == peopleRefreshes_) matchedWith_ = *with;
                sayMatchesWritten(*written);
                if (matchesWritten) matchesWritten(*written);
            });
    });
    return refresh;
}

// Matches that could not be saved leave the page showing them as stored: its toast says so, with
// the folder and why, until a later refresh saves them.
void LinkedInMacModel::sayMatchesWritten(const LinkedInMatchesWritten& written) {
    const std::string_view line = LinkedInMacCopy::matchesNotUpToDate;
    if (!written.saved) {
        // Each refresh tries again: the same refusal standing is not said anew.
        std::string words = SaveFailureCopy::notSaved(line, written.refused);
        if (toast() != words) setToast(std::move(words));
    } else if (toast() && toast()->starts_with(line))
        setToast(std::nullopt);
}

}  // namespace plimsy
