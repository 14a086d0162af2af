// The LinkedIn page model: made with what it reads and starts, its fields and their setters.
// Each of its other concerns has a file of its own beside this one.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <utility>

#include "app/core/main_thread_relay.h"
#include "app/linkedin-page/linkedin_live_door.h"
#include "app/orbit/orbit_page_model.h"
#include "signals/linkedin-page/linkedin_import_words.h"

namespace plimsy {

// Each piece keeps its own fields and reports through the callbacks given here, which emit this
// model's signals or call its methods. Members are initialised in the order the class declares
// them, so backend_, relay_, door_, clock_ and going_ must be declared ahead of the pieces that
// are handed them. The engine pointers point at backend_->engine but share ownership of the whole
// Backend, so work still running keeps the store and the engine alive together.
LinkedInMacModel::LinkedInMacModel(Environment environment, QObject* parent)
    : QObject(parent),
      backend_(std::make_shared<Backend>(environment.stateDir)),
      relay_(std::make_shared<MainThreadRelay>(this)),
      door_(environment.door ? environment.door : std::make_shared<LinkedInLiveDoor>()),
      clock_(environment.clock ? environment.clock : [] { return Date::now(); }),
      contactsFolder_(environment.contactsFolder.empty() ? LinkedInLiveDoor::contactsFolder()
                                                         : environment.contactsFolder),
      choices_(environment.stateDir,
               {.filterChanged = [this] { Q_EMIT filterChanged(); },
                .sortChanged = [this] { Q_EMIT sortChanged(); },
                .tableChanged = [this] { Q_EMIT tableChanged(); },
                .rebuild = [this] { rebuild(); },
                .notRemembered = [this](const std::string& words) { setToast(words); }}),
      words_({.toastChanged = [this] { Q_EMIT toastChanged(); },
              .cardLineChanged = [this] { Q_EMIT cardLineChanged(); }}),
      round_({.matchUpdateChanged = [this] { Q_EMIT matchUpdateChanged(); },
              .notSureChanged = [this] { Q_EMIT notSureChanged(); },
              .roundOnlyChanged = [this] { Q_EMIT roundOnlyChanged(); },
              .openingChanged = [this] { Q_EMIT openingChanged(); },
              .roundShownChanged = [this] { Q_EMIT roundShownChanged(); },
              .confirmAllShownChanged = [this] { Q_EMIT confirmAllShownChanged(); },
              .confirmTickedChanged = [this] { Q_EMIT confirmTickedChanged(); }}),
      answers_([this] { Q_EMIT answeredHereChanged(); }),
      chromeChoice_(
          environment.settings, *door_,
          [this](std::function<std::vector<ChromeProfile>()> work,
                 std::function<void(std::vector<ChromeProfile>)> done) {
              onPool<std::vector<ChromeProfile>>(
                  std::move(work),
                  [done = std::move(done)](LinkedInMacModel&, std::vector<ChromeProfile> profiles) {
                      // done writes into chromeChoice_, a member of this model, so it has to come
                      // back through onPool on the window's thread and not be called from the work
                      // itself.
                      done(std::move(profiles));
                  });
          },
          [this] { Q_EMIT chromeChanged(); }),
      sheets_({.cardChanged = [this] { Q_EMIT cardChanged(); },
               .linkingChanged = [this] { Q_EMIT linkingChanged(); },
               .reasonTargetChanged = [this] { Q_EMIT reasonTargetChanged(); },
               .legendShownChanged = [this] { Q_EMIT legendShownChanged(); },
               .reachOutChanged = [this] { Q_EMIT reachOutChanged(); },
               .personSheetChanged = [this] { Q_EMIT personSheetChanged(); },
               .linkedInPlacingChanged = [this] { Q_EMIT linkedInPlacingChanged(); },
               .reasonShownChanged = [this] { Q_EMIT reasonShownChanged(); },
               .typePickerChanged = [this] { Q_EMIT typePickerChanged(); }}),
      import_({.isOn = [this] { return isOn_; },
               .phonePeople =
                   [this] {
                       // The hook is looked at on each call, not at construction, so one set later
                       // still counts. It runs before orbitPeople, so that what it loads can be
                       // among the people the import is matched with.
                       if (loadOrbit) loadOrbit();
                       return orbitPeople();
                   },
               .now = [this] { return now(); },
               .engine = std::shared_ptr<LinkedInMacEngine>(backend_, &backend_->engine),
               .workRoot = environment.workRoot,
               .going = going_,
               .relay = relay_,
               .run =
                   [this](ActDoor::Ticket ticket, std::function<LinkedInImport::Read()> read) {
                       runImport(std::move(ticket), std::move(read));
                   },
               .showPage =
                   [this] {
                       if (showPage) showPage();
                   },
               .importChanged = [this] { Q_EMIT importChanged(); },
               .showingInChanged = [this] { Q_EMIT showingInChanged(); }}),
      loads_({.engine = std::shared_ptr<LinkedInMacEngine>(backend_, &backend_->engine),
              .clock = clock_,
              .onPool = piecesOnPool(),
              .release = piecesRelease(),
              .shown = [this](bool changed) { snapshotShown(changed); },
              .storeOpened =
                  [this, folder = backend_->folder](bool opened) {
                      // Said rather than shown as "no archive yet": an import may be kept there.
                      const QString unopened =
                          QString::fromStdString(LinkedInMacCopy::storeUnopened(folder.string()));
                      const std::optional<QString> said =
                          opened ? std::nullopt : std::optional<QString>(unopened);
                      // Compared before the field is overwritten; afterwards the two would be
                      // equal and a change would go untold.
                      const bool told = storeUnopened_ != said;
                      // Set ahead of setProblem, which can emit importChanged at once: whoever
                      // listens then already reads the new value here.
                      storeUnopened_ = said;
                      // Problems of an import share this one field, so a store that opens clears
                      // only its own words. After a failed open and then a good one the problem
                      // goes; a message about a bad archive stays.
                      if (!opened)
                          setProblem(unopened);
                      else if (problem() == unopened)
                          setProblem(std::nullopt);
                      if (told) Q_EMIT importChanged();
                  }}),
      phonePeople_({.orbitRows = [this]() -> std::shared_ptr<const MacSharedRows> {
                        // Both the hook and the orbit model it returns may be absent; the rows are
                        // then null.
                        MacOrbitModel* orbit = orbitModel ? orbitModel() : nullptr;
                        return orbit ? orbit->sharedPeople() : nullptr;
                    },
                    .onPool = piecesOnPool(),
                    .release = piecesRelease(),
                    .peopleChanged = [this] { Q_EMIT peopleChanged(); },
                    .cardsChanged =
                        [this] {
                            // Counted before the signal, so a listener that compares the number
                            // sees the new one.
                            ++cardsWritten_;
                            Q_EMIT peopleChanged();
                        }}),
      list_(std::make_shared<const LinkedInList>()) {
    // Up to four reads and builds can run side by side here, so they may end in another order than
    // they were started.
    pool_.setMaxThreadCount(4);
    // One thread, so queued acts run one at a time and two of them do not write at once.
    actions_.setMaxThreadCount(1);
    isOn_ = true;
    // Started last, when every member is built and both pools have their limits, because the
    // results come back into those members.
    reload();
    loadChromeProfiles();
}

LinkedInMacModel::~LinkedInMacModel() {
    // Raised before any waiting: an import that is still reading checks this flag and stops, where
    // otherwise the waits below would last until it had finished.
    going_->store(true);
    // Cut off before the pools are waited for, so that nothing they still send reaches a model
    // being destroyed.
    relay_->detach();
    // Both pools must be empty before the members go, as their jobs may still use them.
    actions_.waitForDone();
    pool_.waitForDone();
}

std::shared_ptr<LinkedInHostStore> LinkedInMacModel::store() const {
    return backend_->store;
}

// The reference is good only while the backend lives; work that may outlast the model should hold
// the shared pointer from store() instead.
LinkedInMacStore& LinkedInMacModel::macStore() const {
    return *backend_->store;
}

// Blocks the caller until both pools are idle. Unlike the destructor it leaves going_ and the
// relay alone, so a running import finishes in full. What the jobs send on to the window's thread
// is not waited for.
void LinkedInMacModel::waitForWork() {
    actions_.waitForDone();
    pool_.waitForDone();
}

LinkedInSnapshotLoads::OnPool LinkedInMacModel::piecesOnPool() {
    // The work runs on the pool and returns a second function, which then runs on the window's
    // thread. A piece can so compute at length in the first and touch its fields only in the
    // second.
    return [this](std::function<std::function<void()>()> work) {
        onPool<std::function<void()>>(std::move(work),
                                      [](LinkedInMacModel&, std::function<void()> then) { then(); });
    };
}

std::function<void(std::shared_ptr<const void>)> LinkedInMacModel::piecesRelease() {
    // A shared_ptr to const void still destroys the value as its real type, so one function serves
    // snapshots, lists and people alike. Handing it on spares the window's thread the freeing of a
    // large value.
    return [this](std::shared_ptr<const void> value) { releaseOnPool(std::move(value), {}); };
}

void LinkedInMacModel::snapshotShown(bool changed) {
    // Only the signal depends on a change. The rebuilds run for an equal snapshot too, since it
    // may come from a newer load, and answers given here are let go by the load's revision, not by
    // its contents.
    if (changed) Q_EMIT snapshotChanged();
    rebuild();
    // The answers given here are let go with the round's queue built from this snapshot: let go
    // before, the queue still shown would bring them back.
    rebuildMatchUpdate();
}

void LinkedInMacModel::setListCompared(LinkedInCompared<LinkedInList> next) {
    // Asked before list_ is replaced. If the list was built against the very one still held, the
    // result worked out on the pool is used; if another took its place meanwhile, the contents are
    // compared here.
    const bool changed = next.differsFrom(list_);
    auto old = std::exchange(list_, std::move(next.value));
    // Both references are handed over, as old and against are often the same list: keeping one
    // would leave its freeing to this thread.
    releaseOnPool(std::move(old), std::move(next.against));
    if (changed) Q_EMIT listChanged();
}

// Only stores and tells; unlike snapshotShown it rebuilds neither the list nor the round.
void LinkedInMacModel::setSnapshot(LinkedInSnapshot value) {
    if (loads_.set(std::move(value))) Q_EMIT snapshotChanged();
}

void LinkedInMacModel::setList(LinkedInList value) {
    // Compared before the value is moved away. The pointer is replaced even when the contents are
    // equal, so a list being built against the old one is compared in full when it arrives.
    const bool same = *list_ == value;
    list_ = std::make_shared<const LinkedInList>(std::move(value));
    if (!same) Q_EMIT listChanged();
}

void LinkedInMacModel::setToast(std::optional<std::string> value) {
    // Emits nothing itself: words_ tells through the callback given in the constructor, and a
    // signal here would be a second one. The other setters that only forward to a piece work the
    // same way.
    words_.setToast(std::move(value));
}

void LinkedInMacModel::setCardLine(std::optional<CardLine> value) {
    words_.setCardLine(std::move(value));
}

LinkedInMacModel::ActingOnCard::ActingOnCard(LinkedInMacModel& model, std::string url)
    : model_(model), before_(model.words_.actingOnCard()) {
    // The url held before is saved first, so guards can nest: with A outside and B inside, the end
    // of B brings A back, and the end of A brings back what was there before it.
    model_.words_.setActingOnCard(std::move(url));
}

// Runs on every way out of the scope, an early return or an exception included, so later words are
// not put on this card.
LinkedInMacModel::ActingOnCard::~ActingOnCard() {
    model_.words_.setActingOnCard(before_);
}

void LinkedInMacModel::say(std::string words) {
    words_.say(std::move(words));
}

void LinkedInMacModel::setCard(std::optional<std::string> value) {
    sheets_.setCard(std::move(value));
}

void LinkedInMacModel::setLinking(std::optional<LinkedInListRow> value) {
    sheets_.setLinking(std::move(value));
}

void LinkedInMacModel::setReasonTarget(LinkedInReasonTarget value) {
    sheets_.setReasonTarget(std::move(value));
}

void LinkedInMacModel::setLegendShown(bool value) {
    sheets_.setLegendShown(value);
}

void LinkedInMacModel::setRoundShown(bool value) {
    round_.setRoundShown(value);
}

void LinkedInMacModel::setReachOut(std::optional<ReachOutTarget> value) {
    sheets_.setReachOut(std::move(value));
}

void LinkedInMacModel::setPersonSheet(std::optional<LinkedInListRow> value) {
    sheets_.setPersonSheet(std::move(value));
}

void LinkedInMacModel::setOpening(LinkedInRoundOpening value) {
    round_.setOpening(std::move(value));
}

void LinkedInMacModel::setMatchUpdate(std::vector<LinkedInMatchUpdateCard> value) {
    round_.setMatchUpdate(std::move(value));
}

void LinkedInMacModel::setConfirmAllShown(bool value) {
    round_.setConfirmAllShown(value);
}

void LinkedInMacModel::setConfirmTicked(std::optional<LinkedInConfirmTicked> value) {
    round_.setConfirmTicked(std::move(value));
}

void LinkedInMacModel::setLinkedInPlacing(std::optional<std::string> value) {
    sheets_.setLinkedInPlacing(std::move(value));
}

void LinkedInMacModel::setStripTicked(std::set<std::string> value) {
    // The ticks are held by the model itself and not by a piece, so the signal to emit is named
    // here. This store takes a field, a value and a signal, and is not the getter of the same
    // name.
    store(stripTicked_, std::move(value), &LinkedInMacModel::stripChanged);
}

void LinkedInMacModel::setSelection(LinkedInSelection value) {
    // Held by the model too, and told in the same way as the strip's ticks.
    store(selection_, std::move(value), &LinkedInMacModel::selectionChanged);
}

void LinkedInMacModel::setReasonShown(bool value) {
    sheets_.setReasonShown(value);
}

void LinkedInMacModel::setTypePicker(std::optional<TypePickTarget> value) {
    sheets_.setTypePicker(std::move(value));
}

void LinkedInMacModel::setStep(std::optional<LinkedInImportStep> value) {
    // Steps of a running import reach the same field through the relay; a step equal to the one
    // held is not told again.
    import_.setStep(value);
}

void LinkedInMacModel::setProblem(std::optional<QString> value) {
    // One field for all problems, so the latest replaces the one before, whether it came from an
    // import or from opening the store.
    import_.setProblem(std::move(value));
}

void LinkedInMacModel::setPhoneCards(LinkedInMacCards value) {
    phonePeople_.setCards(std::move(value));
}

void LinkedInMacModel::setFilter(LinkedInListFilter value) {
    // No rebuild is called here, as choices_ was given one in the constructor, along with
    // notRemembered, which shows as a toast that a choice could not be kept.
    choices_.setFilter(std::move(value));
}

void LinkedInMacModel::setSort(LinkedInListSort value) {
    choices_.setSort(value);
}

void LinkedInMacModel::setTable(LinkedInTableState value) {
    choices_.setTable(std::move(value));
}

}  // namespace plimsy
