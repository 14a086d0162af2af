#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/core/act_tally.h"
#include "app/core/qt_text.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

#include "app/core/main_thread_relay.h"
#include "app/linkedin-page/linkedin_live_door.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/settings/app_settings.h"
#include "people/base/atomic_file.h"
#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "signals/cards/person_handoff.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_placing_tags.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/linkedin/linkedin_url.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_placing.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

// The store and the engine over it, shared with the work still running on the pool.
struct LinkedInMacModel::Backend {
    explicit Backend(const std::filesystem::path& stateDir)
        : folder(stateDir),
          store(std::make_shared<LinkedInMacStore>(stateDir)),
          engine(*store, [] { return true; }) {}
    std::filesystem::path folder;
    std::shared_ptr<LinkedInMacStore> store;
    LinkedInMacEngine engine;
};

LinkedInMacModel::LinkedInMacModel(Environment environment, QObject* parent)
    : QObject(parent),
      backend_(std::make_shared<Backend>(environment.stateDir)),
      relay_(std::make_shared<MainThreadRelay>(this)),
      door_(environment.door ? environment.door : std::make_shared<LinkedInLiveDoor>()),
      settings_(environment.settings),
      clock_(environment.clock ? environment.clock : [] { return Date::now(); }),
      workRoot_(environment.workRoot),
      contactsFolder_(environment.contactsFolder.empty() ? LinkedInLiveDoor::contactsFolder()
                                                         : environment.contactsFolder),
      tableStore_(LinkedInTableStore::inStateDir(environment.stateDir)),
      snapshot_(std::make_shared<const LinkedInSnapshot>(LinkedInSnapshot::off())),
      list_(std::make_shared<const LinkedInList>()) {
    pool_.setMaxThreadCount(4);
    actions_.setMaxThreadCount(1);
    if (settings_) chromeProfile_ = settings_->string(QString::fromUtf8(ChromeProfiles::rememberedKey));
    table_ = tableStore_.load();
    isOn_ = true;
    reload();
    loadChromeProfiles();
}

LinkedInMacModel::~LinkedInMacModel() {
    going_->store(true);
    relay_->detach();
    actions_.waitForDone();
    pool_.waitForDone();
}

std::shared_ptr<LinkedInHostStore> LinkedInMacModel::store() const {
    return backend_->store;
}
LinkedInMacStore& LinkedInMacModel::macStore() const {
    return *backend_->store;
}

void LinkedInMacModel::waitForWork() {
    actions_.waitForDone();
    pool_.waitForDone();
}

template <typename T>
void LinkedInMacModel::onPool(std::function<T()> work, std::function<void(LinkedInMacModel&, T)> done) {
    QPointer<LinkedInMacModel> self(this);
    pool_.start([relay = relay_, work = std::move(work), done = std::move(done), self] {
        auto result = std::make_shared<T>(work());
        relay->post([done, result, self] {
            if (self) done(*self, std::move(*result));
        });
    });
}

// ---- Setters.

// Large values are freed on the pool, so that dropping 30,000 rows costs the GUI thread nothing.
template <typename T>
void LinkedInMacModel::releaseOnPool(std::shared_ptr<const T> first, std::shared_ptr<const T> second) {
    pool_.start([first = std::move(first), second = std::move(second)]() mutable {
        first.reset();
        second.reset();
    });
}

template <typename T>
LinkedInMacModel::Compared<T> LinkedInMacModel::compared(T value, std::shared_ptr<const T> against) {
    Compared<T> result;
    result.same = against && *against == value;
    result.value = std::make_shared<const T>(std::move(value));
    result.against = std::move(against);
    return result;
}

void LinkedInMacModel::applyCompared(Compared<LinkedInSnapshot> next) {
    const bool same = next.against == snapshot_ ? next.same : *snapshot_ == *next.value;
    auto old = std::exchange(snapshot_, std::move(next.value));
    releaseOnPool(std::move(old), std::move(next.against));
    if (!same) Q_EMIT snapshotChanged();
    store(answeredHere_, std::set<std::string>{}, &LinkedInMacModel::answeredHereChanged);
    rebuild();
    rebuildMatchUpdate();
}

void LinkedInMacModel::setListCompared(Compared<LinkedInList> next) {
    const bool same = next.against == list_ ? next.same : *list_ == *next.value;
    auto old = std::exchange(list_, std::move(next.value));
    releaseOnPool(std::move(old), std::move(next.against));
    if (!same) Q_EMIT listChanged();
}

void LinkedInMacModel::setSnapshot(LinkedInSnapshot value) {
    const bool same = *snapshot_ == value;
    snapshot_ = std::make_shared<const LinkedInSnapshot>(std::move(value));
    if (!same) Q_EMIT snapshotChanged();
}

void LinkedInMacModel::setList(LinkedInList value) {
    const bool same = *list_ == value;
    list_ = std::make_shared<const LinkedInList>(std::move(value));
    if (!same) Q_EMIT listChanged();
}
void LinkedInMacModel::setToast(std::optional<std::string> value) {
    store(toast_, std::move(value), &LinkedInMacModel::toastChanged);
}
void LinkedInMacModel::setCardLine(std::optional<CardLine> value) {
    store(cardLine_, std::move(value), &LinkedInMacModel::cardLineChanged);
}

LinkedInMacModel::ActingOnCard::ActingOnCard(LinkedInMacModel& model, std::string url)
    : model_(model), before_(model.actingOnCard_) {
    model_.actingOnCard_ = std::move(url);
}

LinkedInMacModel::ActingOnCard::~ActingOnCard() {
    model_.actingOnCard_ = before_;
}

void LinkedInMacModel::say(std::string words) {
    if (actingOnCard_)
        setCardLine(CardLine{*actingOnCard_, std::move(words)});
    else
        setToast(std::move(words));
}
void LinkedInMacModel::setCard(std::optional<std::string> value) {
    store(card_, std::move(value), &LinkedInMacModel::cardChanged);
}
void LinkedInMacModel::setLinking(std::optional<LinkedInListRow> value) {
    store(linking_, std::move(value), &LinkedInMacModel::linkingChanged);
}
void LinkedInMacModel::setReasonTarget(LinkedInReasonTarget value) {
    store(reasonTarget_, std::move(value), &LinkedInMacModel::reasonTargetChanged);
}
void LinkedInMacModel::setLegendShown(bool value) {
    store(legendShown_, value, &LinkedInMacModel::legendShownChanged);
}
void LinkedInMacModel::setRoundShown(bool value) {
    store(roundShown_, value, &LinkedInMacModel::roundShownChanged);
}
void LinkedInMacModel::setReachOut(std::optional<ReachOutTarget> value) {
    store(reachOut_, std::move(value), &LinkedInMacModel::reachOutChanged);
}
void LinkedInMacModel::setPersonSheet(std::optional<LinkedInListRow> value) {
    store(personSheet_, std::move(value), &LinkedInMacModel::personSheetChanged);
}
void LinkedInMacModel::setOpening(LinkedInRoundOpening value) {
    store(opening_, std::move(value), &LinkedInMacModel::openingChanged);
}
void LinkedInMacModel::setMatchUpdate(std::vector<LinkedInMatchUpdateCard> value) {
    store(matchUpdate_, std::move(value), &LinkedInMacModel::matchUpdateChanged);
}
void LinkedInMacModel::setConfirmAllShown(bool value) {
    store(confirmAllShown_, value, &LinkedInMacModel::confirmAllShownChanged);
}
void LinkedInMacModel::setConfirmTicked(std::optional<LinkedInConfirmTicked> value) {
    store(confirmTicked_, std::move(value), &LinkedInMacModel::confirmTickedChanged);
}
void LinkedInMacModel::setLinkedInPlacing(std::optional<std::string> value) {
    store(linkedInPlacing_, std::move(value), &LinkedInMacModel::linkedInPlacingChanged);
}
void LinkedInMacModel::setStripTicked(std::set<std::string> value) {
    store(stripTicked_, std::move(value), &LinkedInMacModel::stripChanged);
}
void LinkedInMacModel::setSelection(LinkedInSelection value) {
    store(selection_, std::move(value), &LinkedInMacModel::selectionChanged);
}
void LinkedInMacModel::setReasonShown(bool value) {
    store(reasonShown_, value, &LinkedInMacModel::reasonShownChanged);
}
void LinkedInMacModel::setTypePicker(std::optional<TypePickTarget> value) {
    store(typePicker_, std::move(value), &LinkedInMacModel::typePickerChanged);
}
void LinkedInMacModel::setStep(std::optional<LinkedInImportStep> value) {
    store(step_, value, &LinkedInMacModel::importChanged);
}
void LinkedInMacModel::setProblem(std::optional<QString> value) {
    store(problem_, std::move(value), &LinkedInMacModel::importChanged);
}

void LinkedInMacModel::setPhoneCards(LinkedInMacCards value) {
    phoneCards_ = std::move(value);
    placesStale_ = true;
    Q_EMIT peopleChanged();
}

void LinkedInMacModel::setChromeProfile(std::optional<std::string> value) {
    if (settings_) {
        const QString key = QString::fromUtf8(ChromeProfiles::rememberedKey);
        if (value)
            settings_->set(key, QString::fromStdString(*value));
        else
            settings_->remove(key);
    }
    store(chromeProfile_, std::move(value), &LinkedInMacModel::chromeChanged);
}

void LinkedInMacModel::setFilter(LinkedInListFilter value) {
    const LinkedInListFilter old = filter_;
    store(filter_, std::move(value), &LinkedInMacModel::filterChanged);
    filterChangedFrom(old);
}

void LinkedInMacModel::setSort(LinkedInListSort value) {
    const LinkedInListSort old = sort_;
    store(sort_, value, &LinkedInMacModel::sortChanged);
    sortChangedFrom(old);
}

void LinkedInMacModel::setTable(LinkedInTableState value) {
    const auto old = table_.header;
    store(table_, std::move(value), &LinkedInMacModel::tableChanged);
    tableChangedFrom(old);
}

// ---- Change handlers and the list.

void LinkedInMacModel::filterChangedFrom(const LinkedInListFilter& old) {
    if (filter_ == old) return;
    LinkedInListFilter newBare = filter_, oldBare = old;
    newBare.held.clear();
    oldBare.held.clear();
    if (newBare != oldBare && !filter_.held.empty() && filter_.held == old.held) {
        filter_.held.clear();
        Q_EMIT filterChanged();
    }
    rebuild();
}

void LinkedInMacModel::sortChangedFrom(LinkedInListSort old) {
    if (sort_ == old) return;
    if (!table_.header) {
        rebuild();
        return;
    }
    const auto oldHeader = table_.header;
    table_.header.reset();
    Q_EMIT tableChanged();
    tableChangedFrom(oldHeader);
}

void LinkedInMacModel::tableChangedFrom(const std::optional<LinkedInHeaderSort>& old) {
    if (table_.header == old) return;
    rebuild();
    try {
        tableStore_.save(table_);
    } catch (const std::exception&) {
        // The state stays in memory; the next change tries again.
    }
}

void LinkedInMacModel::updatePhonePlaces() {
    const bool sameSnapshot =
        !placesSnapshot_.owner_before(snapshot_) && !snapshot_.owner_before(placesSnapshot_);
    if (sameSnapshot && !placesStale_) return;
    placesSnapshot_ = snapshot_;
    placesStale_ = false;
    auto places = LinkedInPhonePlaces::map(
        snapshot_->rows, [this](const std::vector<std::string>& keys) -> std::optional<std::vector<MacLine>> {
            auto position = phoneCards_.card(keys);
            if (!position || *position >= phoneRows_->size()) return std::nullopt;
            return (*phoneRows_)[*position].lines;
        });
    if (places == *phonePlaces_) return;
    auto old = std::exchange(
        phonePlaces_,
        std::make_shared<const std::map<std::string, std::vector<LinkedInPlace>>>(std::move(places)));
    releaseOnPool(std::move(old), {});
    Q_EMIT phonePlacesChanged();
}

void LinkedInMacModel::rebuild() {
    if (!isOn_) return;
    const std::int64_t revision = ++listRevision_;
    std::vector<std::string> previous;
    if (!filter_.held.empty())
        for (const auto& row : list_->rows) previous.push_back(row.id());
    updatePhonePlaces();
    onPool<Compared<LinkedInList>>(
        [snapshot = snapshot_, filter = filter_, sort = sort_, previous = std::move(previous),
         header = table_.header, places = phonePlaces_, against = list_] {
            return compared(
                LinkedInListBuild::list(LinkedInListRows::Source(snapshot, &snapshot->rows), snapshot->counts,
                                        filter, sort, snapshot->options, previous, header, *places),
                against);
        },
        [revision](LinkedInMacModel& self, Compared<LinkedInList> list) {
            if (self.listRevision_ == revision)
                self.setListCompared(std::move(list));
            else
                self.releaseOnPool(std::move(list.value), std::move(list.against));
        });
}

void LinkedInMacModel::loadChromeProfiles() {
    chrome_ = door_->findChrome();
    const bool installed = chrome_.has_value();
    onPool<std::vector<ChromeProfile>>(
        [chrome = chrome_]() -> std::vector<ChromeProfile> {
            if (!chrome) return {};
            try {
                auto bytes = readFileIfPresent(ChromeProfiles::localStateFile(*chrome), 64 << 20);
                return bytes ? ChromeProfiles::parse(*bytes) : std::vector<ChromeProfile>{};
            } catch (const std::exception&) {
                return {};
            }
        },
        [installed](LinkedInMacModel& self, std::vector<ChromeProfile> profiles) {
            self.store(self.chromeInstalled_, installed, &LinkedInMacModel::chromeChanged);
            self.store(self.chromeProfiles_, std::move(profiles), &LinkedInMacModel::chromeChanged);
        });
}

std::optional<ChromeProfile> LinkedInMacModel::offeredChromeProfile() const {
    if (!ChromeProfiles::offered(chromeInstalled_, chromeProfiles_)) return std::nullopt;
    return ChromeProfiles::resolve(chromeProfile_, chromeProfiles_);
}

// ---- Switching, loading and phone people.

void LinkedInMacModel::setOn(bool on) {
    store(isOn_, on, &LinkedInMacModel::isOnChanged);
    store(showingIn_, false, &LinkedInMacModel::showingInChanged);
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
                self.applyCompared(std::move(snapshot));
            else
                self.releaseOnPool(std::move(snapshot.value), std::move(snapshot.against));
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
            self.applyCompared(std::move(loaded.snapshot));
            // Said rather than shown as "no archive yet": an import may be kept there.
            const QString unopened = QString::fromStdString(LinkedInMacCopy::storeUnopened(folder.string()));
            if (loaded.unopened)
                self.setProblem(unopened);
            else if (self.problem_ == unopened)
                self.setProblem(std::nullopt);
        });
}

void LinkedInMacModel::apply(LinkedInSnapshot snapshot) {
    applyCompared(Compared<LinkedInSnapshot>{std::make_shared<const LinkedInSnapshot>(std::move(snapshot)),
                                             nullptr, false});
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
            self.load([backend = self.backend_, persons = std::move(converted.persons), at] {
                try {
                    return backend->engine.refresh(*persons, at);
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

void LinkedInMacModel::rebuildMatchUpdate() {
    std::map<std::string, std::string> cardCompany;
    for (const MacPersonRow& row : *phoneRows_)
        for (const auto& key : row.keys)
            if (!phoneCards_.isShared(key)) cardCompany[key] = row.company;
    onPool<std::vector<LinkedInMatchUpdateCard>>(
        [snapshot = snapshot_, cardCompany = std::move(cardCompany)] {
            return LinkedInMatchUpdateQueue::build(snapshot->toConfirm, snapshot->rows, cardCompany,
                                                   snapshot->updateAsked);
        },
        [](LinkedInMacModel& self, std::vector<LinkedInMatchUpdateCard> cards) {
            self.setMatchUpdate(std::move(cards));
        });
}

std::vector<LinkedInMatchUpdateCard> LinkedInMacModel::roundCards() const {
    std::vector<LinkedInMatchUpdateCard> kept;
    for (const auto& card : matchUpdate_)
        if (!notSure_.count(card.id()) && !answeredHere_.count(card.id())) kept.push_back(card);
    return LinkedInRoundScope::queue(kept, roundOnly_);
}

void LinkedInMacModel::roundDismissed() {
    store(notSure_, std::set<std::string>{}, &LinkedInMacModel::notSureChanged);
    if (roundOnly_) {
        roundOnly_.reset();
        Q_EMIT roundOnlyChanged();
    }
    opening_.ended();
    Q_EMIT openingChanged();
}

void LinkedInMacModel::openMatchUpdateRound() {
    opening_.openFromTop();
    Q_EMIT openingChanged();
    if (roundOnly_) {
        roundOnly_.reset();
        Q_EMIT roundOnlyChanged();
    }
    setRoundShown(true);
}

void LinkedInMacModel::openRound(const std::string& first, bool linking) {
    opening_.open(first, linking);
    Q_EMIT openingChanged();
    if (roundOnly_) {
        roundOnly_.reset();
        Q_EMIT roundOnlyChanged();
    }
    setRoundShown(true);
}

// ---- Import.

void LinkedInMacModel::importArchive(const std::filesystem::path& file) {
    const std::string extension = unicode::asciiLowercased(file.extension().string());
    if (!isOn_ || extension != ".zip") {
        setProblem(QtText::of(LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive())));
        return;
    }
    setProblem(std::nullopt);
    setStep(LinkedInImportStep::opening);
    if (loadOrbit) loadOrbit();
    std::shared_ptr<const MacSharedRows> shared = orbitPeople();
    const Date at = now();

    struct Outcome {
        std::optional<Compared<LinkedInSnapshot>> snapshot;
        std::optional<std::string> problem;
    };
    QPointer<LinkedInMacModel> self(this);
    std::weak_ptr<MainThreadRelay> relay = relay_;
    auto progress = [relay, self](LinkedInImportStep step) {
        if (auto live = relay.lock())
            live->post([self, step] {
                if (self) self->setStep(step);
            });
    };
    onPool<Outcome>(
        [backend = backend_, shared = std::move(shared), file, workRoot = workRoot_, at, progress,
         against = snapshot_, going = going_]() {
            Outcome outcome;
            try {
                const std::shared_ptr<const std::vector<MacPersonRow>> rows = shared->rows();
                std::vector<LinkedInPhonePerson> persons;
                persons.reserve(rows->size());
                for (const auto& row : *rows) persons.push_back(LinkedInPhonePerson::fromRow(row));
                LinkedInZip source(file, workRoot);
                source.stopWhen([going] { return going->load(); });
                outcome.snapshot = compared(
                    backend->engine.importArchive(source, file.filename().string(), persons, at, progress),
                    against);
            } catch (const LinkedInArchiveError& error) {
                outcome.problem = LinkedInMacCopy::failure(error);
            } catch (const std::exception&) {
                outcome.problem = SaveFailureCopy::notSaved(LinkedInMacCopy::storeFailed,
                                                            saveFailureOf(std::current_exception()));
            }
            return outcome;
        },
        [](LinkedInMacModel& model, Outcome outcome) {
            model.setStep(std::nullopt);
            if (outcome.snapshot)
                model.applyCompared(std::move(*outcome.snapshot));
            else
                model.setProblem(QString::fromStdString(
                    outcome.problem.value_or(std::string(LinkedInMacCopy::storeFailed))));
        });
}

void LinkedInMacModel::showInTab(MacModel& mac) {
    store(showingIn_, true, &LinkedInMacModel::showingInChanged);
    mac.go(MacNav::Place{MacPage::linkedIn, std::nullopt});
}

// ---- The engine action.

void LinkedInMacModel::engineAction(std::function<void(LinkedInMacEngine&, Date)> call,
                                    std::optional<std::string> said, std::vector<std::string> answered) {
    const Date at = now();
    QPointer<LinkedInMacModel> self(this);
    // The act is counted until its result is shown: the control that asked for it shows busy.
    actions_.start([relay = relay_, backend = backend_, call = std::move(call), at, self,
                    said = std::move(said), answered = std::move(answered), onCard = actingOnCard_,
                    ticket = ActTally::shared().begin()] {
        std::optional<std::string> refused;
        try {
            call(backend->engine, at);
        } catch (const std::exception&) {
            // An act left as made but not stored would pass for done: it is said, with the
            // folder and the cause when the disk refused it, and the reload shows what is stored.
            refused = SaveFailureCopy::notSaved(LinkedInMacCopy::storeFailed,
                                                saveFailureOf(std::current_exception()));
        }
        relay->post([self, said, refused, answered, onCard, ticket] {
            if (!self) return;
            if (refused && !answered.empty()) {
                for (const auto& url : answered) self->answeredHere_.erase(url);
                Q_EMIT self->answeredHereChanged();
                // The strip "Same person ✓" opened would say the match was made.
                if (self->strip_ &&
                    std::find(answered.begin(), answered.end(), *self->strip_) != answered.end())
                    self->store(self->strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
            }
            std::optional<std::string> words = refused ? refused : said;
            if (words) {
                if (onCard)
                    self->setCardLine(CardLine{*onCard, std::move(*words)});
                else
                    self->setToast(std::move(*words));
            }
            self->reload();
        });
    });
}

void LinkedInMacModel::insertAnswered(const std::string& url) {
    answeredHere_.insert(url);
    Q_EMIT answeredHereChanged();
}

// ---- Answers and person actions.

void LinkedInMacModel::answer(SyncLinkedInAnswer::Kind kind, const std::string& url,
                              const std::optional<std::vector<std::string>>& keys,
                              std::optional<std::string> said) {
    insertAnswered(url);
    engineAction(
        [kind, url, keys](LinkedInMacEngine& engine, Date at) { engine.answer(kind, url, keys, at); },
        std::move(said), {url});
}

void LinkedInMacModel::hold(const std::string& url) {
    if (filter_.held == std::set<std::string>{url}) return;
    LinkedInListFilter next = filter_;
    next.held = {url};
    setFilter(std::move(next));
}

void LinkedInMacModel::release(const std::string& url) {
    if (!filter_.held.count(url)) return;
    LinkedInListFilter next = filter_;
    next.held.erase(url);
    setFilter(std::move(next));
}

void LinkedInMacModel::markNotSure(const std::string& url) {
    notSure_.insert(url);
    Q_EMIT notSureChanged();
}

void LinkedInMacModel::unlink(const LinkedInListRow& row) {
    auto rule = LinkedInLinkRule::unlink(row);
    if (!rule) return;
    hold(row.id());
    if (card_) {
        auto person = orbitPerson(row);
        if (person && person->id == *card_) setCard(std::nullopt);
    }
    answer(rule->kind, row.id(), rule->keys, LinkedInMacCopy::unlinkedToast(row.record.row.name));
}

std::optional<MacPersonRow> LinkedInMacModel::phoneRow(const LinkedInRecord& record) const {
    auto position = phoneCards_.card(record.matchKeys);
    if (!position || *position >= phoneRows_->size()) return std::nullopt;
    return (*phoneRows_)[*position];
}

std::optional<MacPersonRow> LinkedInMacModel::orbitPerson(const LinkedInListRow& row) const {
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    if (!orbit) return std::nullopt;
    if (row.record.matchKeys.empty() || row.inPhoneState() == LinkedInInPhone::notInPhone)
        return std::nullopt;
    const std::set<std::string> keys(row.record.matchKeys.begin(), row.record.matchKeys.end());
    for (const MacPersonRow& person : orbit->rows())
        for (const auto& key : person.keys)
            if (keys.count(key)) return person;
    return std::nullopt;
}

void LinkedInMacModel::openPerson(const LinkedInListRow& row) {
    if (auto person = orbitPerson(row))
        setCard(person->id);
    else
        setPersonSheet(row);
}

void LinkedInMacModel::handOff(const std::string& link) {
    if (!openHandoff) {
        door_->open(link);
        return;
    }
    QPointer<LinkedInMacModel> self(this);
    openHandoff(link, [self, scheme = link.substr(0, link.find(':'))](bool opened) {
        if (self && !opened) self->setToast(std::string(MacOrbitMapCopy::handoffNotOpened(scheme)));
    });
}

std::optional<Url> LinkedInMacModel::handoffURL(MacHandoff kind, const LinkedInListRow& row) const {
    std::optional<MacPersonRow> person = phoneRow(row.record);
    if (!person) person = orbitPerson(row);
    if (!person) return std::nullopt;
    return Handoff::url(kind, person->details);
}

bool LinkedInMacModel::canPerform(LinkedInActionItem item, const LinkedInListRow& row) const {
    switch (item) {
        case LinkedInActionItem::call:
            return handoffURL(MacHandoff::call, row).has_value();
        case LinkedInActionItem::message:
            return handoffURL(MacHandoff::message, row).has_value();
        default:
            return true;
    }
}

void LinkedInMacModel::perform(LinkedInActionItem item, const LinkedInListRow& row) {
    const std::string& url = row.id();
    switch (item) {
        case LinkedInActionItem::place:
            if (row.inPhoneState() == LinkedInInPhone::notInPhone)
                setLinkedInPlacing(url);
            else
                addType(row, true);
            return;
        case LinkedInActionItem::addType:
            addType(row, false);
            return;
        case LinkedInActionItem::reconnect:
            setReasonTarget(LinkedInReasonTarget{url});
            setReasonShown(true);
            return;
        case LinkedInActionItem::reachOut:
            setReachOut(ReachOutTarget{row, false});
            return;
        case LinkedInActionItem::call:
        case LinkedInActionItem::message: {
            const auto link =
                handoffURL(item == LinkedInActionItem::call ? MacHandoff::call : MacHandoff::message, row);
            if (link) handOff(link->absoluteString());
            return;
        }
        case LinkedInActionItem::addToContacts:
            addToContacts(row.row());
            return;
        case LinkedInActionItem::linkToContact:
            setLinking(row);
            return;
        case LinkedInActionItem::unlink:
            unlink(row);
            return;
        case LinkedInActionItem::archive:
            answer(SyncLinkedInAnswer::Kind::archive, url, std::nullopt,
                   LinkedInMacCopy::archivedToast(row.row().name));
            return;
        case LinkedInActionItem::openOnLinkedIn: {
            const auto canonical = LinkedInURL::canonical(url);
            if (!canonical) return;
            const auto profile = offeredChromeProfile();
            if (profile)
                door_->openInChrome(*canonical, profile->directory);
            else
                door_->open(*canonical);
            return;
        }
        case LinkedInActionItem::undoAuto:
            undoAuto(row);
            return;
    }
}

void LinkedInMacModel::openProfile(const std::string& url) {
    auto profile = offeredChromeProfile();
    LinkedInReachOutSend::openProfile(
        url, *door_, profile ? std::optional<std::string>(profile->directory) : std::nullopt);
}

void LinkedInMacModel::clickHeader(LinkedInColumn column) {
    const auto old = table_.header;
    table_.header = LinkedInHeaderSort::clicked(column, old);
    Q_EMIT tableChanged();
    tableChangedFrom(old);
}

void LinkedInMacModel::setColumnWidth(LinkedInColumn column, std::optional<double> width) {
    const auto old = table_.header;
    table_.set(column, width);
    Q_EMIT tableChanged();
    tableChangedFrom(old);
}

void LinkedInMacModel::addType(const LinkedInListRow& row, bool placing) {
    // The orbit's own rows, read here: the shared copy may not be made yet.
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    static const std::vector<MacPersonRow> nobody;
    auto route = LinkedInAddTypeRoute::decide(row, orbit ? orbit->rows() : nobody);
    switch (route.kind) {
        case LinkedInAddTypeRoute::Kind::pickType:
            setTypePicker(TypePickTarget{row.id(), route.person, placing});
            break;
        case LinkedInAddTypeRoute::Kind::placeOnPhone:
            setToast(std::string(LinkedInMacCopy::addTypeOnPhone));
            break;
        case LinkedInAddTypeRoute::Kind::notFoundHere:
            setToast(std::string(LinkedInMacCopy::addTypeNotFound));
            break;
    }
}

void LinkedInMacModel::cancelTypePicker() {
    if (!typePicker_) return;
    const std::string person = typePicker_->person;
    setTypePicker(std::nullopt);
    // A Type picked without a ring was never sent: its line goes again. The picker's questions
    // close too, the kind question with them, even when the person is gone.
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    if (!orbit) return;
    std::vector<Layer> unringed;
    if (const MacPersonRow* row = orbit->placing().row(person))
        for (const MacLine& line : row->lines)
            if (!line.ring) unringed.push_back(line.layer);
    orbit->editPlacing([&](MacPlacing& placing) {
        placing.closeKindAsk();
        placing.closePicker();
        for (Layer layer : unringed) placing.remove(person, layer);
    });
}

void LinkedInMacModel::addToContacts(const LinkedInRow& row) {
    const LinkedInContactCard card = LinkedInContactCard::of(row);
    onPool<std::optional<std::filesystem::path>>(
        [folder = contactsFolder_, vCard = card.vCard(),
         name = card.fileName()]() -> std::optional<std::filesystem::path> {
            return LinkedInLiveDoor::writeCard(folder, name, vCard);
        },
        [](LinkedInMacModel& self, std::optional<std::filesystem::path> file) {
            const bool opened = file && self.door_->openInContacts(*file);
            self.setToast(std::string(
                words(opened ? LinkedInContactsOutcome::opened : LinkedInContactsOutcome::failed)));
        });
}

// ---- Updates, places and bulk answers.

void LinkedInMacModel::confirmMatch(const LinkedInRecord& record) {
    if (!isPaired()) {
        say(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    auto person = phoneRow(record);
    const auto fields = LinkedInMacUpdate::fields(record.row, person ? person->company : std::string());
    hold(record.row.profileURL);
    answer(SyncLinkedInAnswer::Kind::samePerson, record.row.profileURL, record.matchKeys);
    if (fields.empty()) {
        store(strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
        return;
    }
    std::set<std::string> names;
    for (const auto& field : fields) names.insert(std::string(rawValue(field.field)));
    store(strip_, std::optional<std::string>(record.row.profileURL), &LinkedInMacModel::stripChanged);
    setStripTicked(std::move(names));
}

void LinkedInMacModel::update(const LinkedInListRow& row, const std::vector<LinkedInMacUpdateField>& fields,
                              const std::set<std::string>& ticked) {
    const LinkedInUpdateAsk ask = LinkedInMacUpdate::ask(fields, ticked, now());
    if (strip_ == row.id()) store(strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
    release(row.id());
    insertAnswered(row.id());
    // Said once stored: with nothing ticked there is nothing to say.
    std::optional<std::string> said;
    if (!ask.choices.empty()) said = LinkedInMacCopy::updateSentToastAuto(row.firstName());
    engineAction([ask, url = row.id()](LinkedInMacEngine& engine, Date at) { engine.update(ask, url, at); },
                 std::move(said), {row.id()});
}

void LinkedInMacModel::undoAuto(const LinkedInListRow& row) {
    engineAction([url = row.id()](LinkedInMacEngine& engine, Date at) { engine.undoAuto(url, at); });
}

void LinkedInMacModel::setPlaces(const LinkedInListRow& row, const std::vector<LinkedInPlace>& places,
                                 const std::string& toast) {
    auto cleaned = LinkedInPlaces::clean(places);
    hold(row.id());
    engineAction(
        [cleaned, url = row.id()](LinkedInMacEngine& engine, Date at) { engine.place(cleaned, url, at); },
        toast);
}

std::vector<LinkedInMatchUpdateCard> LinkedInMacModel::matchUpdateCards() const {
    std::vector<LinkedInMatchUpdateCard> cards;
    for (const auto& card : matchUpdate_)
        if (!answeredHere_.count(card.id())) cards.push_back(card);
    return cards;
}

void LinkedInMacModel::planConfirmTicked() {
    if (!isPaired()) {
        setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    setConfirmTicked(LinkedInConfirmTicked::of(matchUpdateCards(), selection_.ids, now()));
}

void LinkedInMacModel::applyAll(const LinkedInApplyAll& plan, std::optional<std::string> toast) {
    if (!isPaired()) {
        setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    for (const auto& row : plan.confirm) answeredHere_.insert(row.id());
    for (const auto& entry : plan.updates) answeredHere_.insert(entry.url);
    if (!plan.confirm.empty() || !plan.updates.empty()) Q_EMIT answeredHereChanged();
    store(strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
    std::vector<std::string> answered;
    for (const auto& row : plan.confirm) answered.push_back(row.id());
    for (const auto& entry : plan.updates) answered.push_back(entry.url);
    engineAction([plan](LinkedInMacEngine& engine, Date at) { engine.applyAll(plan, at); },
                 toast ? *toast : LinkedInMacCopy::appliedAllToast(static_cast<std::int64_t>(plan.cards())),
                 std::move(answered));
}

void LinkedInMacModel::applyAllPlan(const LinkedInConfirmTicked& ticked) {
    std::set<std::string> urls;
    for (const auto& row : ticked.plan.confirm) urls.insert(row.id());
    for (const auto& entry : ticked.plan.updates) urls.insert(entry.url);
    for (const auto& row : ticked.plan.skippedTwoCards) urls.insert(row.id());
    setConfirmTicked(std::nullopt);
    if (urls.empty()) return;
    QPointer<LinkedInMacModel> self(this);
    QTimer::singleShot(300, this, [self, urls] {
        if (!self) return;
        self->setOpening(LinkedInRoundOpening{});
        self->store(self->roundOnly_, std::optional<std::set<std::string>>(urls),
                    &LinkedInMacModel::roundOnlyChanged);
        self->setRoundShown(true);
    });
}

void LinkedInMacModel::confirmAll() {
    if (!isPaired()) {
        setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    const auto rows = snapshot_->toConfirm;
    std::vector<std::string> answered;
    for (const auto& row : rows) {
        answeredHere_.insert(row.id());
        answered.push_back(row.id());
    }
    Q_EMIT answeredHereChanged();
    engineAction([rows](LinkedInMacEngine& engine, Date at) { engine.confirmAll(rows, at); }, std::nullopt,
                 std::move(answered));
}

std::vector<std::string> LinkedInMacModel::displayOrder() const {
    std::vector<std::string> order;
    order.reserve(list_->rows.size());
    for (const auto& row : list_->rows) order.push_back(row.id());
    return order;
}

std::vector<std::string> LinkedInMacModel::reasonTargetURLs() const {
    return reasonTarget_.urls(selection_, displayOrder());
}

std::vector<MacPersonRow> LinkedInMacModel::otherCards(const LinkedInRecord& record) const {
    std::vector<MacPersonRow> rows;
    for (std::size_t index : phoneCards_.others(record.otherKeys, phoneCards_.card(record.matchKeys)))
        if (index < phoneRows_->size()) rows.push_back((*phoneRows_)[index]);
    return rows;
}

std::vector<LinkedInPhonePerson> LinkedInMacModel::alternatives(const LinkedInListRow& row,
                                                                std::size_t limit) const {
    return backend_->engine.alternatives(row, *people_, limit);
}

// ---- Selection, reasons, tags and archiving.

void LinkedInMacModel::click(const LinkedInListRow& row, bool shift) {
    selection_.click(row.id(), shift, displayOrder());
    Q_EMIT selectionChanged();
}

void LinkedInMacModel::selectAll() {
    selection_.selectAll(displayOrder());
    Q_EMIT selectionChanged();
}

void LinkedInMacModel::reconnect(const std::optional<std::string>& reason,
                                 const std::vector<std::string>& urls) {
    if (reason) {
        auto cleaned = MemberTag::clean(*reason);
        if (!cleaned || urls.empty()) return;
        engineAction(
            [cleaned, urls](LinkedInMacEngine& engine, Date at) { engine.reconnect(cleaned, urls, at); },
            LinkedInMacCopy::reasonsAdded(static_cast<std::int64_t>(urls.size()), *cleaned));
        return;
    }
    if (urls.empty()) return;
    engineAction([urls](LinkedInMacEngine& engine, Date at) { engine.reconnect(std::nullopt, urls, at); });
}

LinkedInTagTargets LinkedInMacModel::tagTargets() const {
    std::vector<LinkedInListRow> picked;
    for (const auto& row : list_->rows)
        if (selection_.contains(row.id())) picked.push_back(row);
    std::vector<LinkedInTagSplit::Card> cards;
    if (MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr) {
        const MacPlacing& placing = orbit->placing();
        for (const MacPersonRow& person : placing.people)
            cards.push_back({person.id, person.keys, placing.tagReach(person)});
    }
    return LinkedInTagSplit::split(picked, cards, true);
}

void LinkedInMacModel::tagSelection(const std::string& textTyped) {
    std::string tag;
    for (const auto& word : unicode::splitOnWhitespace(textTyped)) tag += (tag.empty() ? "" : " ") + word;
    if (tag.empty()) return;
    LinkedInTagTargets targets = tagTargets();
    MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
    if (!orbit) targets.people.clear();
    if (targets.tagged() < 1) {
        setToast(std::string(LinkedInMacCopy::barTagNone));
        return;
    }
    if (orbit && !targets.people.empty()) {
        bool applied = false;
        orbit->editPlacing([&](MacPlacing& placing) {
            applied = LinkedInPlacingTags::addTag(placing, tag, targets.people);
        });
        if (!applied) {
            const MacPlacingAvailability availability = orbit->placing().editing();
            setToast(MacEditCopy::readOnly(availability).value_or(std::string(LinkedInMacCopy::pairFirst)));
            if (targets.linkedIn.empty()) return;
            targets.people.clear();
        }
    }
    std::string said = LinkedInMacCopy::taggedFromLinkedIn(targets.tagged(), tag, targets);
    if (targets.linkedIn.empty()) {
        setToast(std::move(said));
        return;
    }
    engineAction([tag, urls = targets.linkedIn](LinkedInMacEngine& engine,
                                                Date at) { engine.store().tagOnMac(tag, urls, at); },
                 std::move(said));
}

void LinkedInMacModel::archiveSelection() {
    const auto urls = selection_.picked(displayOrder());
    selection_.clear();
    Q_EMIT selectionChanged();
    for (const auto& url : urls) answeredHere_.insert(url);
    Q_EMIT answeredHereChanged();
    engineAction(
        [urls](LinkedInMacEngine& engine, Date at) {
            std::exception_ptr first;
            std::size_t archived = 0;
            for (const auto& url : urls) {
                try {
                    engine.store().answerOnMac(SyncLinkedInAnswer::Kind::archive, url, std::nullopt, at);
                    ++archived;
                } catch (const std::exception&) {
                    // The next one is archived all the same.
                    if (!first) first = std::current_exception();
                }
            }
            // None archived: said as not saved.
            if (archived == 0 && first) std::rethrow_exception(first);
        },
        LinkedInMacCopy::archivedMany(static_cast<std::int64_t>(urls.size())), urls);
}

// ---- Reach-out.

bool LinkedInMacModel::sendReachOut(const LinkedInReachOut& builder, const std::string& profileURL) {
    auto profile = offeredChromeProfile();
    return LinkedInReachOutSend::send(
        builder.message(), profileURL, *door_,
        profile ? std::optional<std::string>(profile->directory) : std::nullopt);
}

void LinkedInMacModel::saveReachOutLine(LinkedInReachOut builder,
                                        std::function<void(LinkedInReachOut, std::string)> done) {
    struct Saved {
        LinkedInReachOut builder;
        std::string words;
    };
    onPool<std::shared_ptr<Saved>>(
        [backend = backend_, builder = std::move(builder), at = now()]() mutable {
            auto saved = std::make_shared<Saved>(Saved{builder, {}});
            saved->words = LinkedInMacSaveLine::save(saved->builder, *backend->store, at);
            return saved;
        },
        [done = std::move(done)](LinkedInMacModel& self, std::shared_ptr<Saved> saved) {
            done(std::move(saved->builder), std::move(saved->words));
            self.reload();
        });
}

}  // namespace plimsy
