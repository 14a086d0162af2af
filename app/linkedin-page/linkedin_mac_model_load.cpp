// The LinkedIn page model's switch and loads: the engine's snapshot read again on the pool, and
// the phone's people taken from the orbit's shared rows.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <utility>

#include "app/orbit/orbit_page_model.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"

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
    const std::int64_t revision = ++revision_;
    onPool<Compared<LinkedInSnapshot>>(
        [work = std::move(work), against = snapshot_] { return compared(work(), against); },
        [revision](LinkedInMacModel& self, Compared<LinkedInSnapshot> snapshot) {
            if (self.revision_ == revision)
                self.applyCompared(std::move(snapshot), revision);
            else
                self.releaseOnPool(std::move(snapshot.value), std::move(snapshot.against));
        });
}

void LinkedInMacModel::loadWrote(std::function<LinkedInSnapshot()> work) {
    const std::int64_t revision = ++revision_;
    onPool<Compared<LinkedInSnapshot>>(
        [work = std::move(work), against = snapshot_] { return compared(work(), against); },
        [revision](LinkedInMacModel& self, Compared<LinkedInSnapshot> snapshot) {
            if (self.revision_ == revision) {
                self.applyCompared(std::move(snapshot), revision);
                return;
            }
            self.releaseOnPool(std::move(snapshot.value), std::move(snapshot.against));
            self.reload();
        });
}

void LinkedInMacModel::reload() {
    const std::int64_t revision = ++revision_;
    const std::int64_t asked = ++*reloadsAsked_;
    struct Loaded {
        Compared<LinkedInSnapshot> snapshot;
        bool unopened = false;  // the database did not open: the connections kept there are not shown
    };
    onPool<Loaded>(
        [backend = backend_, clock = clock_, against = snapshot_, reloads = reloadsAsked_, asked] {
            // A later reload rescores and reads the same store again, and only its snapshot is
            // shown: one asked meanwhile leaves this one nothing to do. Answers given in a row
            // ask for a reload each; running them all kept every pool thread busy for nothing
            // and starved the window's thread.
            if (reloads->load() != asked) return Loaded{};
            try {
                backend->engine.rescore(clock());
            } catch (const std::exception&) {
                // The scores stay as stored; the snapshot below is read all the same.
            }
            try {
                return Loaded{compared(backend->engine.snapshot(), against), false};
            } catch (const std::exception&) {
                return Loaded{compared(LinkedInSnapshot::off(), against), true};
            }
        },
        [revision, folder = backend_->folder](LinkedInMacModel& self, Loaded loaded) {
            if (self.revision_ != revision) {
                self.releaseOnPool(std::move(loaded.snapshot.value), std::move(loaded.snapshot.against));
                return;
            }
            self.applyCompared(std::move(loaded.snapshot), revision);
            // Said rather than shown as "no archive yet": an import may be kept there.
            const QString unopened = QString::fromStdString(LinkedInMacCopy::storeUnopened(folder.string()));
            if (loaded.unopened)
                self.setProblem(unopened);
            else if (self.problem() == unopened)
                self.setProblem(std::nullopt);
        });
}

void LinkedInMacModel::apply(LinkedInSnapshot snapshot) {
    applyCompared(Compared<LinkedInSnapshot>{std::make_shared<const LinkedInSnapshot>(std::move(snapshot)),
                                             nullptr, false},
                  ++revision_);
}

std::shared_ptr<const MacSharedRows> LinkedInMacModel::orbitPeople() const {
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    return orbit ? orbit->sharedPeople() : MacSharedRows::of(nullptr);
}

void LinkedInMacModel::refreshPeople() {
    if (!isOn_) return;
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    if (!orbit) return;
    // Everything is worked out on the pool from the orbit's shared rows, compared there with the
    // rows taken last; a refresh asked for meanwhile supersedes this one.
    struct Converted {
        std::shared_ptr<const std::vector<LinkedInPhonePerson>> persons;
        std::map<std::string, Date> lastTalked;
        LinkedInMacCards cards;
        std::shared_ptr<const std::vector<MacPersonRow>> rows;
        bool changed = false;
    };
    const Date at = now();
    const std::int64_t refresh = ++peopleRefresh_;
    onPool<Converted>(
        [shared = orbit->sharedPeople(), phoneRows = phoneRows_] {
            const std::shared_ptr<const std::vector<MacPersonRow>> rows = shared->rows();
            Converted converted;
            std::vector<LinkedInPhonePerson> people;
            people.reserve(rows->size());
            std::vector<std::vector<std::string>> keys;
            keys.reserve(rows->size());
            for (const MacPersonRow& row : *rows) {
                people.push_back(LinkedInPhonePerson::fromRow(row));
                if (row.lastAt)
                    for (const auto& key : row.keys) converted.lastTalked[key] = *row.lastAt;
                keys.push_back(row.keys);
            }
            converted.cards = LinkedInMacCards(keys);
            // The people and their last talks are made from the rows alone.
            converted.changed = rows != phoneRows && *rows != *phoneRows;
            converted.persons = std::make_shared<const std::vector<LinkedInPhonePerson>>(std::move(people));
            converted.rows = rows;
            return converted;
        },
        [at, refresh](LinkedInMacModel& self, Converted converted) {
            if (refresh != self.peopleRefresh_) {
                // A newer refresh is under way: its people are the ones taken.
                self.releaseOnPool(std::move(converted.persons), {});
                self.releaseOnPool(std::move(converted.rows), {});
                return;
            }
            self.releaseOnPool(std::exchange(self.people_, converted.persons), {});
            self.releaseOnPool(std::exchange(self.phoneRows_, std::move(converted.rows)), {});
            self.releaseOnPool(
                std::exchange(self.lastTalked_, std::make_shared<const std::map<std::string, Date>>(
                                                    std::move(converted.lastTalked))),
                {});
            if (converted.changed) Q_EMIT self.peopleChanged();
            self.setPhoneCards(std::move(converted.cards));
            self.loadWrote([backend = self.backend_, persons = std::move(converted.persons), at] {
                try {
                    return backend->engine.refresh(persons, at);
                } catch (const std::exception&) {
                    // The matches stay as stored: the page shows the stored snapshot.
                }
                try {
                    return backend->engine.snapshot();
                } catch (const std::exception&) {
                    return LinkedInSnapshot::off();
                }
            });
        });
}

}  // namespace plimsy
