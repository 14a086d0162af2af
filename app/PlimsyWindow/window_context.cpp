/*
 * Gathers what one window shows: it builds the page models over the shared MacModel and turns that
 * model's state into strings, lists and flags. Control runs both ways: the model's signals are
 * regrouped into a few of this object's own, after which the getters are read afresh, while user
 * actions are passed on to the model. Little is stored here beyond the two sidebar counts and the
 * orbit model last listened to. The constructor makes the connections, and watchOrbit() repeats
 * its part whenever the orbit model changes.
 */
#include "app/PlimsyWindow/window_context.h"
#include "app/core/qt_count.h"
#include "app/core/qt_text.h"

#include <QVariantMap>

#include <QPointer>
#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/text_zoom.h"
#include "app/PlimsyWindow/window_notices.h"
#include "app/compose/compose_window.h"
#include "app/compose/group_actions.h"
#include "app/composeviews/compose_page_model.h"
#include "app/composeviews/crews_page_model.h"
#include "app/dailyviews/daily_pages.h"
#include "app/firstrunviews/alone_list_model.h"
#include "app/firstrunviews/first_run_model.h"
#include "app/handoff/handoff_opener.h"
#include "app/handoff/web_page_opener.h"
#include "app/linkedin-page/linkedin_card_block.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/model/mac_model.h"
#include "app/orbit/map/mac_faces.h"
#include "app/orbit/orbit_compose_handoff.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/setupviews/setup_page_model.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_menu_copy.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

// The model must not be null here, as its parts are read straight away, although the getters below
// do allow for its absence. The compose and crews pages take the composer and actions out of
// compose_, so compose_ has to be declared ahead of them in the class.
WindowContext::WindowContext(MacModel* model, TextZoom* zoom, PaneState* panes, ComposeWindow::Parts composer,
                             QObject* parent)
    : QObject(parent),
      model_(model),
      zoom_(zoom),
      panes_(panes),
      syncPage_(new MacSyncPageModel(model, this)),
      syncFoot_(new MacSyncFootModel(model, this)),
      firstOpen_(new MacFirstOpenModel(model, this)),
      readAccessHelp_(new ReadAccessHelpModel(model, this)),
      daily_(new MacDailyPages(model, this)),
      setup_(new MacSetupPageModel(model, this)),
      compose_(new ComposeWindow(model, std::move(composer), this)),
      composePage_(new ComposePageModel(model, compose_->composer(), compose_->actions(), this)),
      crewsPage_(new CrewsPageModel(model, compose_->actions(), {}, this)),
      firstRun_(new MacFirstRunModel(model, this)),
      aloneList_(new MacAloneListModel(model, this)),
      reconnect_(new ReconnectPageView(model, this)),
      linkedInTable_(new LinkedInPageView(model->linkedIn(), this)),
      linkedInCard_(new LinkedInCardBlock(model->linkedIn(), this)),
      notices_(new WindowNotices(this)) {
    // Runs once the pages exist, because it connects to their signals and hands out functions that
    // read them.
    takeNotices();
    // The sidebar counts the people of the draft.
    connect(compose_->composer(), &ComposeModel::sessionChanged, this,
            [this] { setComposerPeople(static_cast<int>(compose_->composer()->draft().sidebarCount())); });
    // Selection is relayed without arguments; whoever hears it calls selection() or
    // selectionTitle() for the new value.
    connect(model, &MacModel::selectionChanged, this, &WindowContext::selectionChanged);
    // The Setup page's row is part of where the window stands: it decides whether the Sync page shows.
    connect(model, &MacModel::setupRowChanged, this, &WindowContext::selectionChanged);
    // Each of these can move the first screen, and peopleCount() depends on that screen, so the
    // counts are announced along with it.
    for (auto signal : {&MacModel::pairingChanged, &MacModel::firstChanged, &MacModel::readingChanged,
                        &MacModel::lastSendChanged, &MacModel::fdaChanged}) {
        connect(model, signal, this, &WindowContext::firstScreenChanged);
        connect(model, signal, this, &WindowContext::countsChanged);
    }
    // Sync may be absent. Its status also feeds the link question, whose detail gains a sentence
    // while no phone is paired or awaited over it.
    if (auto* sync = model->sync()) {
        connect(sync, &MacSync::statusChanged, this, &WindowContext::firstScreenChanged);
        connect(sync, &MacSync::statusChanged, this, &WindowContext::countsChanged);
        connect(sync, &MacSync::statusChanged, this, &WindowContext::linkQuestionChanged);
        connect(sync, &MacSync::lostChangeChanged, this, &WindowContext::lostChangeChanged);
    }
    connect(model, &MacModel::threadListChanged, this, &WindowContext::countsChanged);
    // The new orbit model is hooked up before the counts are announced, so its own later load is
    // heard too.
    connect(model, &MacModel::orbitChanged, this, [this] {
        watchOrbit();
        Q_EMIT countsChanged();
    });
    // The sidebar's Reconnect count follows the page's people due today.
    if (auto* reconnect = model->reconnect())
        connect(reconnect, &MacReconnectModel::pageChanged, this,
                [this, reconnect] { setReconnectDueToday(reconnect->todayCount()); });
    connect(model, &MacModel::pendingLinkCodeChanged, this, &WindowContext::linkQuestionChanged);
    // A pairing made or lost while the question is open changes its title, detail and both button
    // words from pairing to replacing or back.
    connect(model, &MacModel::pairingChanged, this, &WindowContext::linkQuestionChanged);
    connect(model, &MacModel::quitQuestionChanged, this, &WindowContext::quitQuestionChanged);
    // The round's outreach topics come from the Reconnect page model.
    if (auto* sheets = linkedInTable_->sheets()) sheets->setReconnect(model->reconnect());
    // Covers an orbit model that was there before this window; one that comes later arrives
    // through orbitChanged.
    watchOrbit();
}

MacSetupPageModel* WindowContext::setupObject() const {
    return setup_;
}

ComposePageModel* WindowContext::composeObject() const {
    return composePage_;
}

CrewsPageModel* WindowContext::crewsObject() const {
    return crewsPage_;
}

ReconnectPageView* WindowContext::reconnectObject() const {
    return reconnect_;
}
LinkedInPageView* WindowContext::linkedInTableObject() const {
    return linkedInTable_;
}
LinkedInCardBlock* WindowContext::linkedInCardObject() const {
    return linkedInCard_;
}
HandoffOpener* WindowContext::handoffOpenerObject() const {
    return model_ ? model_->handoffOpener() : nullptr;
}
WebPageOpener* WindowContext::webPagesObject() const {
    return model_ ? model_->webPages() : nullptr;
}
GroupActions* WindowContext::groupActionsObject() const {
    return compose_->actions();
}
OrbitComposeHandoff* WindowContext::composeFromOrbitObject() const {
    return compose_->orbitHandoff();
}

// Registers each source of notices under a name, with a function giving the identity of the notice
// it shows now, or an empty string for none. A source's change signal then calls follow() with the
// same name, so the two spellings must match. Serial numbers serve as identities, so the same
// words said twice can be told apart.
void WindowContext::takeNotices() {
    // Both People and Orbit show the one orbit model: one page for its notices.
    const auto page = [this] {
        const QString shown = selection();
        return shown == QLatin1String("orbit") ? QStringLiteral("people") : shown;
    };
    // Set once by hand, since selectionChanged reports only later moves.
    notices_->setPage(page());
    connect(this, &WindowContext::selectionChanged, notices_, [this, page] { notices_->setPage(page()); });
    // The orbit model is looked up at each call rather than captured, so the function still holds
    // after the model is replaced. Its change signal is connected in watchOrbit().
    notices_->take(QStringLiteral("orbit"), [this]() -> QString {
        MacOrbitModel* orbit = model_ ? model_->orbit() : nullptr;
        return orbit && orbit->notice()->shown() ? QString::number(orbit->notice()->serial()) : QString();
    });
    notices_->take(QStringLiteral("reconnect"),
                   [this] { return reconnect_->hasToast() ? reconnect_->toastID() : QString(); });
    connect(reconnect_, &ReconnectPageView::toastChanged, notices_,
            [this] { notices_->follow(QStringLiteral("reconnect")); });
    // A serial of 0 stands for no toast yet: 0 gives an empty identity, 3 gives "3".
    notices_->take(QStringLiteral("linkedIn"), [this] {
        const int serial = linkedInTable_->toastSerial();
        return serial > 0 ? QString::number(serial) : QString();
    });
    connect(linkedInTable_, &LinkedInPageView::toastChanged, notices_,
            [this] { notices_->follow(QStringLiteral("linkedIn")); });
    notices_->take(QStringLiteral("compose"), [this] {
        const int serial = composePage_->toastSerial();
        return serial > 0 ? QString::number(serial) : QString();
    });
    connect(composePage_, &ComposePageModel::toastChanged, notices_,
            [this] { notices_->follow(QStringLiteral("compose")); });
    if (GroupActions* groups = compose_->actions()) {
        // Said once a Message has copied its addresses, which counts it; the words come first.
        notices_->take(QStringLiteral("group"), [groups] {
            return groups->notice().isEmpty() || groups->noticeSerial() == 0
                       ? QString()
                       : QString::number(groups->noticeSerial());
        });
        connect(groups, &GroupActions::noticeChanged, notices_,
                [this] { notices_->follow(QStringLiteral("group")); });
    }
    // Taken only when the model has an opener at this moment; the function keeps that pointer and
    // does not look it up again.
    if (WebPageOpener* web = webPagesObject()) {
        notices_->take(QStringLiteral("web"), [web] {
            return web->notice().isEmpty() ? QString() : QString::number(web->noticeSerial());
        });
        connect(web, &WebPageOpener::noticeChanged, notices_,
                [this] { notices_->follow(QStringLiteral("web")); });
    }
}

// Called at construction and on every orbitChanged, possibly with the same model, so each step
// here has to bear being repeated. Without an orbit model it does nothing.
void WindowContext::watchOrbit() {
    auto* orbit = model_ ? model_->orbit() : nullptr;
    if (!orbit) return;
    // Qt::UniqueConnection does not work with lambdas, so the model last heard is remembered
    // instead; without this test each repeated call would add another connection.
    if (orbit != orbitHeard_) {
        orbitHeard_ = orbit;
        connect(orbit->notice(), &OrbitNotice::changed, notices_,
                [this] { notices_->follow(QStringLiteral("orbit")); });
        // The model may already show a notice from before the connection was made.
        notices_->follow(QStringLiteral("orbit"));
    }
    // A plain member function can be connected uniquely, so repeated calls still give one
    // countsChanged for each load.
    connect(orbit, &MacOrbitModel::loaded, this, &WindowContext::countsChanged, Qt::UniqueConnection);
    // The faces the map, its tray and the card show are decoded on their own thread as the people
    // load, rather than while the map makes its first frame.
    MacFaces::shared().follow(orbit);
    // A pane width that cannot be remembered is said where the panes are dragged most: the
    // People and Orbit pages.
    if (panes_) {
        // The callback stays with the panes and may be called after this orbit model is gone, so
        // it holds a guarded pointer that turns null with it. Each call to watchOrbit() replaces
        // the callback with one for the current model.
        QPointer<MacOrbitModel> saidOn = orbit;
        panes_->onRemembered = [saidOn](bool remembered, const std::optional<SaveFailure>& failure) {
            if (saidOn) saidOn->noteViewChoiceRemembered(remembered, failure);
        };
    }
    // People ticked on the People and Orbit pages go to this window's Composer.
    if (!orbit->composeFromOrbit && compose_) {
        // Set only while the orbit model has no such callback, so one already installed is kept.
        // The guarded pointer makes a late call do nothing once the compose window is destroyed.
        QPointer<ComposeWindow> compose = compose_;
        orbit->composeFromOrbit = [compose](const std::vector<MacComposePerson>& people) {
            if (compose) compose->composeFromOrbit(people);
        };
    }
}

QString WindowContext::selection() const {
    return model_ ? QtText::of(rawValue(model_->selection())) : QString();
}

QString WindowContext::selectionTitle() const {
    return model_ ? QtText::of(title(model_->selection())) : QString();
}

// A name that is no known page gives an empty title.
QString WindowContext::pageTitle(const QString& page) const {
    const auto known = macPageFromRaw(page.toStdString());
    return known ? QtText::of(title(*known)) : QString();
}

// A list of groups, each itself a list of rows. An item without a shortcut gets an empty help
// text; one with the key '1' gets "Ctrl+1".
QVariantList WindowContext::sidebarGroups() const {
    QVariantList groups;
    for (const auto& group : MacSidebar::listGroups()) {
        QVariantList rows;
        for (const auto item : group) {
            const auto key = MacSidebar::shortcut(item);
            rows.append(QVariantMap{
                {"item", QtText::of(MacSidebar::rawValue(item))},
                {"title", QtText::of(MacSidebar::title(item))},
                {"symbol", QtText::of(MacSidebar::systemImage(item))},
                {"help", key ? QStringLiteral("Ctrl+") + QChar::fromLatin1(*key) : QString()},
            });
        }
        // Wrapped in a QVariant so the group is added as one element; appending the bare list
        // would pour its rows into the outer list and lose the grouping.
        groups.append(QVariant(rows));
    }
    return groups;
}

SidebarMeItem WindowContext::meItem() const {
    return {.title = QtText::of(MacSidebar::title(MacSidebarItem::me)),
            .symbol = QtText::of(MacSidebar::systemImage(MacSidebarItem::me))};
}

// Built from the same shortcut table that pageCommand() searches, so the keys the menu shows are
// the keys that work.
QVariantList WindowContext::viewMenuPages() const {
    QVariantList pages;
    for (const auto& shortcut : MacNav::viewMenuShortcuts())
        pages.append(QVariantMap{
            {"item", QtText::of(MacSidebar::rawValue(shortcut.item))},
            {"title", QtText::of(MacSidebar::title(shortcut.item))},
            {"key", QString(QChar::fromLatin1(shortcut.key))},
        });
    return pages;
}

QVariantMap WindowContext::menuWords() const {
    return {{"file", QtText::of(MacCopy::fileMenu)},
            {"view", QtText::of(MacCopy::viewMenu)},
            {"setup", QtText::of(MacSidebar::title(MacSidebarItem::setup))},
            {"closeWindow", QtText::of(MacCopy::closeWindow)},
            {"quit", QtText::of(MacCopy::quit)},
            {"textBigger", QtText::of(MacCopy::textBigger)},
            {"textSmaller", QtText::of(MacCopy::textSmaller)},
            {"textNormal", QtText::of(MacCopy::textNormal)},
            {"menuBar", QtText::of(MacCopy::menuBar)}};
}

bool WindowContext::firstOpenOnly() const {
    return model_ && model_->firstScreen() == MacFirstScreen::todayFirstOpen;
}

bool WindowContext::hasOrbit() const {
    return model_ && model_->orbit();
}

MacOrbitModel* WindowContext::orbitObject() const {
    return model_ ? model_->orbit() : nullptr;
}

// True on the access, reading and alone screens. Without a model it is false, the same answer as
// on the later screens.
bool WindowContext::beforePairing() const {
    if (!model_) return false;
    const auto screen = model_->firstScreen();
    return screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
           screen == MacFirstScreen::alone;
}

// Given only on the three screens before pairing, and only once the orbit model is ready;
// otherwise it is empty, so a load in progress is not shown as a number.
QString WindowContext::peopleCount() const {
    if (!model_) return {};
    const auto screen = model_->firstScreen();
    const bool beforePairing = screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
                               screen == MacFirstScreen::alone;
    const auto* orbit = model_->orbit();
    if (!beforePairing || !orbit || !orbit->ready()) return {};
    return QtText::count(orbit->people());
}

// Empty until the threads are scanned, which keeps "not known yet" apart from a scan that found
// none. It counts the threads shown in the list.
QString WindowContext::crewsCount() const {
    if (!model_ || !model_->threadsScanned()) return {};
    return QtText::count(static_cast<std::int64_t>(model_->threadList().shown.size()));
}

QString WindowContext::composerCount() const {
    return composerPeople_ >= 1 ? QtText::count(composerPeople_) : QString();
}

// The spoken form of the count: 0 gives nothing, 1 gives "1 person", 2 gives "2 people".
QString WindowContext::composerCountLabel() const {
    if (composerPeople_ < 1) return {};
    return composerPeople_ == 1 ? QStringLiteral("1 person")
                                : QtText::count(composerPeople_) + QStringLiteral(" people");
}

QString WindowContext::reconnectCount() const {
    return reconnectDueToday_ >= 1 ? QtText::count(reconnectDueToday_) : QString();
}

QString WindowContext::reconnectCountLabel() const {
    if (reconnectDueToday_ < 1) return {};
    return QtText::count(reconnectDueToday_) + QStringLiteral(" due today");
}

// The draft's session signal can come without a change in the number of people; the early return
// keeps such signals from refreshing the sidebar counts.
void WindowContext::setComposerPeople(int people) {
    if (people == composerPeople_) return;
    composerPeople_ = people;
    Q_EMIT countsChanged();
}

void WindowContext::setReconnectDueToday(int people) {
    if (people == reconnectDueToday_) return;
    reconnectDueToday_ = people;
    Q_EMIT countsChanged();
}

bool WindowContext::linkQuestion() const {
    return model_ && model_->pendingLinkCode().has_value();
}

// Chooses between the two wordings of the link question. The title, the detail and both buttons
// ask this one test, so they agree with each other.
bool WindowContext::linkReplacesPairing() const {
    return model_ && model_->pairing().has_value();
}

QString WindowContext::linkQuestionTitle() const {
    return QString::fromUtf8(linkReplacesPairing() ? MacCopy::pairLinkReplaceTitle
                                                   : MacCopy::pairLinkPairTitle);
}

bool WindowContext::linkSyncsOverWiFi() const {
    // As the pairing by link decides once it has its record: a code typed for the Wi-Fi sync, or a
    // phone paired over it, keeps the link's code out.
    const MacSync* sync = model_ ? model_->sync() : nullptr;
    // All three must hold: sync exists, no phone is paired over it, and it is not waiting for one.
    // Without a model or sync the answer is false.
    return sync && !sync->status().paired && !sync->status().waitingForPhone;
}

QString WindowContext::linkQuestionDetail() const {
    const std::string code = model_ ? model_->pendingLinkCode().value_or("") : "";
    // The pairing is dereferenced only in the branch where linkReplacesPairing() has found one,
    // which also rules out a missing model.
    std::string detail = linkReplacesPairing()
                             ? MacCopy::pairLinkReplaceDetail(model_->pairing()->fingerprint(), code)
                             : MacCopy::pairLinkPairDetail(code);
    // The added sentence is given the refusing button's own word, so the text and the button match
    // whether that says keep or not now.
    if (linkSyncsOverWiFi()) detail += " " + MacCopy::pairLinkSyncDetail(linkQuestionDrop().toStdString());
    return QString::fromStdString(detail);
}

QString WindowContext::linkQuestionAccept() const {
    return QString::fromUtf8(linkReplacesPairing() ? MacCopy::pairLinkReplace : MacCopy::pairButton);
}

QString WindowContext::linkQuestionDrop() const {
    return QString::fromUtf8(linkReplacesPairing() ? MacCopy::pairLinkKeep : MacCopy::pairLinkNotNow);
}

QString WindowContext::quitQuestion() const {
    return model_ ? model_->quitQuestionText() : QString();
}

// Empty when there is no model or no sync; otherwise the line comes straight from sync, whose
// lostChangeChanged is relayed in the constructor.
QString WindowContext::lostChange() const {
    const MacSync* sync = model_ ? model_->sync() : nullptr;
    return sync ? sync->lostChangeLine() : QString();
}

QString WindowContext::dismissWord() {
    return QStringLiteral("Dismiss");
}

void WindowContext::dismissLostChange() {
    if (MacSync* sync = model_ ? model_->sync() : nullptr) sync->dismissLostChange();
}

QString WindowContext::quitQuestionTitle() {
    return QString::fromUtf8(MacSyncCopy::quitLosesChangeTitle);
}

QString WindowContext::quitAnyway() {
    return QString::fromUtf8(MacSyncCopy::quitAnyway);
}

QString WindowContext::keepRunning() {
    return QString::fromUtf8(MacSyncCopy::keepRunning);
}

// Asking, confirming and cancelling are all decided by the model. This object keeps no quit state:
// it relays quitQuestionChanged, and quitQuestion() reads the text again.
void WindowContext::requestQuit() {
    if (model_) model_->requestQuit();
}

void WindowContext::confirmQuit() {
    if (model_) model_->confirmQuit();
}

void WindowContext::cancelQuit() {
    if (model_) model_->cancelQuit();
}

// A name the sidebar does not know leads to the home page. Choosing the page already open does
// nothing, so no second move to the same place is made.
void WindowContext::selectItem(const QString& item) {
    if (!model_) return;
    const auto known = MacSidebar::fromRaw(item.toStdString());
    const MacPage page = known ? pageOf(*known) : MacPage::home;
    if (page != model_->selection()) model_->go(MacNav::Place{page, std::nullopt});
}

// Takes exactly one character; an empty or longer key is ignored, as is any key while page
// commands are disabled.
void WindowContext::pageCommand(const QString& key) {
    if (!model_ || !pageCommandsEnabled() || key.size() != 1) return;
    // A character outside Latin-1 becomes 0 here, which is not the comma tested next.
    const char pressed = key.at(0).toLatin1();
    // The comma opens the Setup page at its features row. It is handled before the table because
    // selectItem() can name a page but not a row.
    if (pressed == ',') {
        model_->go(MacNav::Place{MacPage::setup, NavSetupRow::features});
        return;
    }
    for (const auto& shortcut : MacNav::viewMenuShortcuts())
        if (shortcut.key == pressed) selectItem(QtText::of(MacSidebar::rawValue(shortcut.item)));
}

// An unknown row is ignored, unlike selectItem(), which falls back to the home page.
void WindowContext::openSetupRow(const QString& row) {
    const auto found = navSetupRowFromRawValue(row.toStdString());
    if (model_ && found) model_->perform(doors::Setup{*found});
}

// Uses orbitModel() where the getters use orbit(): those accept a null answer, while the result
// here is used at once and must be a model.
void WindowContext::requestOrbit() {
    if (!model_) return;
    // The page that shows the orbit starts its first load.
    auto* orbit = model_->orbitModel();
    orbit->ensureLoaded();
}

// Nothing is cleared here. The question goes away once the model drops its pending code and its
// pendingLinkCodeChanged is relayed as linkQuestionChanged.
void WindowContext::acceptPendingLink() {
    if (model_) model_->confirmLinkCode();
}

void WindowContext::dropPendingLink() {
    if (model_) model_->declineLinkCode();
}

}  // namespace plimsy
