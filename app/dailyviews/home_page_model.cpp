/*
 * Gathers the Home page's texts and rows from the app, LinkedIn, orbit and Reconnect models each
 * time QML reads them, and passes the page's buttons on as calls to those models. Most model
 * signals are forwarded as `changed`, the Reconnect ones as `reconnectChanged`. A timer that runs
 * only while the page is on screen sends `changed` too, so the dated header keeps up. The book's
 * counts are refreshed on each appearance and again when the data they rest on arrives late; two
 * remembered values tell whether it is new.
 */
#include "app/dailyviews/home_page_model.h"

#include <QTimer>

#include "app/core/qt_name.h"
#include "app/dailyviews/daily_text.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/model/signal_sources.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "people/navigation/nav_words.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "people/sync/book_block.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/shell/mac_nav_words.h"
#include "signals/synchost/read_failure_words.h"

namespace plimsy {

using DailyText::of;

MacHomePageModel::MacHomePageModel(MacModel* model, QObject* parent)
    : DailyPageModel(parent), model_(model), redraw_(new QTimer(this)) {
    // Only the interval is set here. `setActive` starts and stops the timer, and a page that is
    // not shown does no redraws.
    redraw_->setInterval(redrawMs);
    connect(redraw_, &QTimer::timeout, this, &MacHomePageModel::changed);
    // The braced list needs every pointer to have the same type, so a signal with different
    // parameters must get a connect of its own.
    for (auto signal :
         {&MacModel::showsWhatMovedChanged, &MacModel::bookChanged, &MacModel::sourceTroubleChanged,
          &MacModel::orbitChanged, &MacModel::guideLevelChanged, &MacModel::selectionChanged})
        connect(model_, signal, this, &MacHomePageModel::changed);
    // Access granted or withdrawn while Home shows: the book block moves between its states.
    connect(model_, &MacModel::fdaChanged, this, [this] {
        // Counts are refreshed only for a page on screen. A hidden page can skip this because
        // `appear()` refreshes them when it is next shown.
        if (appeared_ && active()) model_->refreshBookCounts(false);
        Q_EMIT changed();
    });
    auto* linkedIn = model_->linkedIn();
    for (auto signal : {&LinkedInMacModel::isOnChanged, &LinkedInMacModel::snapshotChanged,
                        &LinkedInMacModel::matchUpdateChanged, &LinkedInMacModel::importChanged})
        connect(linkedIn, signal, this, &MacHomePageModel::changed);
    // The book's LinkedIn figures count who was talked with when: the dates come from the
    // people read, which may land after Home counted. Home counts again when they change.
    connect(linkedIn, &LinkedInMacModel::peopleChanged, this, [this, linkedIn] {
        const auto lastTalked = linkedIn->sharedLastTalked();
        // The same dates are the same object (LinkedInPhonePeople::lastTalked): every push brings
        // the people again, and comparing thousands of dates cost the window each time.
        if (lastTalked == countedLastTalked_) return;
        // Remembered even when the page is hidden and nothing is counted. No change is lost by
        // that, as `appear()` takes the dates afresh and counts again.
        countedLastTalked_ = lastTalked;
        if (appeared_ && active()) model_->refreshBookCounts(false);
    });
    // The same for the connections themselves: the LinkedIn page's connections may land after
    // Home counted none, and where the people read cannot land (nowhere to copy the sources)
    // nothing else would count them.
    connect(linkedIn, &LinkedInMacModel::snapshotChanged, this, [this, linkedIn] {
        const bool connections = linkedIn->snapshot().counts.connections > 0;
        // Only the first arrival of connections counts again here. Going from 0 to 120 refreshes
        // the book; going from 120 to 130 does not, because the flag is already set. `appear()`
        // sets the flag anew from the snapshot.
        if (!connections || countedConnections_) return;
        countedConnections_ = true;
        if (appeared_ && active()) model_->refreshBookCounts(false);
    });
    // This is in addition to the `changed` connection above: a new orbit must also have its own
    // `loaded` signal hooked up.
    connect(model_, &MacModel::orbitChanged, this, &MacHomePageModel::watchOrbit);
    watchOrbit();
    if (auto* rc = model_->reconnect()) {
        connect(rc, &MacReconnectModel::pageChanged, this, &MacHomePageModel::reconnectChanged);
        connect(rc, &MacReconnectModel::directoryChanged, this, &MacHomePageModel::reconnectChanged);
    }
}

void MacHomePageModel::watchOrbit() {
    // There may be no orbit yet, in which case the next `orbitChanged` brings control back here.
    // The unique connection keeps repeated calls for one orbit from stacking up.
    if (auto* orbit = model_->orbit())
        connect(orbit, &MacOrbitModel::loaded, this, &MacHomePageModel::changed, Qt::UniqueConnection);
}

void MacHomePageModel::setClock(Clock clock) {
    // The clock must be callable, since `header()` calls it without a check. An empty progress
    // function is allowed and falls back to the app model's progress.
    clock_ = std::move(clock);
    Q_EMIT changed();
}

void MacHomePageModel::setTimeZone(std::string zone) {
    timeZone_ = std::move(zone);
    Q_EMIT changed();
}

void MacHomePageModel::setProgress(Progress progress) {
    progress_ = std::move(progress);
    Q_EMIT changed();
}

GuideProgress MacHomePageModel::progress() const {
    return progress_ ? progress_() : model_->guideProgress();
}

// The one place where the Guide's answer for Home is computed. It is not cached, so each getter
// that uses it computes it again, and the button handlers act on the state at the click, not on
// what was last drawn.
MacNav::Home MacHomePageModel::home() const {
    const auto* linkedIn = model_->linkedIn();
    return MacNav::home(
        progress(), model_->showsWhatMoved(), linkedIn->isOn(), linkedIn->snapshot().counts.connections > 0,
        static_cast<int>(linkedIn->matchUpdate().size()), linkedIn->storeUnopened().has_value());
}

QVariantMap MacHomePageModel::words() const {
    return {
        {"title", of(title(MacPage::home))},
        {"bookTitle", of(BookCountsCopy::title)},
        {"bookNeedsAccess", of(BookCountsCopy::macNeedsAccess)},
        {"openSetup", of(MacNoAccessCopy::openSetup)},
        {"whatMovedLead", of(MacNavWords::whatMovedLead)},
        {"close", of(MacNavWords::close)},
        {"allStepsDone", of(MacNavWords::allStepsDone)},
        {"guideLink", of(NavWords::guideLink)},
        {"reconnectToday", of(NavWords::reconnectToday)},
        {"seeAll", of(NavWords::seeAll)},
        {"rounds", of(NavWords::rounds)},
        {"matchUpdate", of(MacNavWords::matchUpdate)},
        {"nobodyToday", of(ReconnectEverywhereWords::nobodyToday)},
        {"message", of(ReconnectEverywhereWords::message)},
        {"call", of(ReconnectEverywhereWords::call)},
        {"linkedIn", of(ReconnectEverywhereWords::linkedIn)},
        {"noNumberHere", of(ReconnectEverywhereWords::noNumberHere)},
    };
}

QString MacHomePageModel::header() const {
    // Stays without a value until the orbit is ready, so that an orbit still loading is not passed
    // on as one with zero people.
    std::optional<int> people;
    if (const auto* orbit = model_->orbit(); orbit && orbit->ready())
        people = static_cast<int>(orbit->people());
    return of(MacNavWords::homeHeader(clock_(), people, timeZone_));
}

QString MacHomePageModel::book() const {
    // An empty count still gives "counts" when there is a problem to tell. With no lines and a
    // busy Messages database the answer is "counts"; with no lines and no problem it is "none".
    const BookBlock block = model_->bookBlock();
    switch (block.kind) {
        case BookBlock::Kind::counts:
            // A read that counted nothing and has nothing to say of it shows no card.
            if (block.lines.empty() && bookProblem().isEmpty()) break;
            return QStringLiteral("counts");
        case BookBlock::Kind::needsAccess:
            return QStringLiteral("needsAccess");
        case BookBlock::Kind::none:
            break;
    }
    return QStringLiteral("none");
}

QVariantList MacHomePageModel::bookLines() const {
    QVariantList lines;
    for (const BookLine& line : model_->bookBlock().lines)
        lines.append(QVariantMap{{"id", of(line.id)}, {"label", of(line.label)}, {"value", of(line.value)}});
    return lines;
}

QString MacHomePageModel::bookFoot() const {
    const BookBlock block = model_->bookBlock();
    return block.kind == BookBlock::Kind::counts && !block.foot.empty()
               ? of(BookCountsCopy::footWithMeaning(block.foot))
               : QString();
}

QString MacHomePageModel::bookProblem() const {
    // The order is a ranking, as only one problem is returned. If the work folder is not writable
    // and Messages is also busy, only the folder is reported.
    const MacSourceTrouble& trouble = model_->sourceTrouble();
    if (!trouble.unwritableFolder.empty())
        return of(MacReadFailureWords::notWritable(trouble.unwritableFolder));
    if (!trouble.noRoom.empty()) return of(trouble.noRoom);
    // The counts of messages are Messages' own: a database that can't be read is said with them.
    if (trouble.messagesUnreadable) return of(MacReadFailureWords::damaged(trouble.messagesFile));
    if (trouble.messagesBusy) return of(MacReadFailureWords::busy(trouble.messagesFile));
    // The LinkedIn lines come from the LinkedIn database: one that does not open is said, not
    // shown as no connections.
    if (const std::optional<QString>& unopened = model_->linkedIn()->storeUnopened()) return *unopened;
    return {};
}

QString MacHomePageModel::whatMoved() const {
    return of(home().whatMoved);
}

QString MacHomePageModel::nextLine() const {
    return of(home().nextLine);
}

QString MacHomePageModel::nextHeadline() const {
    // Once every step is done there is no next step, and this getter and the ones below give an
    // empty string.
    const auto next = home().next;
    return next ? of(next->headline) : QString();
}

QString MacHomePageModel::nextVerb() const {
    const auto next = home().next;
    return next ? of(next->verb) : QString();
}

QString MacHomePageModel::nextButton() const {
    const auto next = home().next;
    return next ? of(next->button) : QString();
}

QString MacHomePageModel::nextOnIPhone() const {
    const auto next = home().next;
    // The phone's words show only where no button does.
    return next && !next->button ? of(next->onIPhone) : QString();
}

QString MacHomePageModel::placeMore() const {
    return of(home().placeMore);
}

QString MacHomePageModel::matchUpdateLine() const {
    return of(home().matchUpdateLine);
}

bool MacHomePageModel::reconnectShown() const {
    // There may be no Reconnect model, or one without a page yet. Both hide the card.
    const auto* rc = model_->reconnect();
    return rc && rc->page().has_value();
}

QVariantList MacHomePageModel::reconnectRows() const {
    QVariantList rows;
    const auto* rc = model_->reconnect();
    // This check must stay ahead of the loop, which dereferences the model and its page.
    if (!rc || !rc->page()) return rows;
    for (const ReconnectRow& row :
         MacReconnect::todayRows(*rc->page(), static_cast<std::size_t>(reconnectLimit))) {
        // The row gives only the subject; name, phone and profile come from the directory. That is
        // why `directoryChanged` also makes QML read the rows again.
        const MacReconnectPerson person = rc->directory().person(row.subject);
        rows.append(QVariantMap{
            {"key", of(row.subject.key())},
            {"name", QtText::drawnName(person.name)},
            {"sub", of(person.sub)},
            {"person", !row.subject.isLinkedInOnly()},
            {"hasPhone", person.phone.has_value()},
            {"hasProfile", person.profileURL.has_value()},
            {"messageName", of(ReconnectEverywhereWords::messageA11y(DrawnName::of(person.first)))},
            {"callName", of(ReconnectEverywhereWords::callA11y(DrawnName::of(person.first)))},
            {"linkedInName", of(ReconnectEverywhereWords::linkedInA11y(DrawnName::of(person.first)))},
        });
    }
    return rows;
}

QString MacHomePageModel::reconnectQuiet() const {
    const auto* rc = model_->reconnect();
    if (!rc || !rc->page() || rc->page()->source == MacReconnectSource::live) return {};
    return of(rc->page()->quietLine);
}

bool MacHomePageModel::active() const {
    // The timer's running state is the active flag, so the two cannot disagree. The base class's
    // own flag is not used.
    return redraw_->isActive();
}

void MacHomePageModel::setActive(bool value) {
    // Without this check a repeated true would restart the timer's interval and run `appear()` a
    // second time.
    if (value == active()) return;
    if (value) {
        // Started before `appear()`, so `active()` is already true for any signal handler that the
        // appearance sets off.
        redraw_->start();
        appear();
    } else {
        redraw_->stop();
    }
    Q_EMIT activeChanged();
    Q_EMIT changed();  // the clock moved on while the page was away
}

void MacHomePageModel::appear() {
    appeared_ = true;
    // The orbit model is made once the window is done making this page: a new orbit model
    // changes the first-run state, which the window reads to choose the page it is making.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Since the call is queued with this object as its context, Qt drops it if the page is
            // destroyed first. A load is asked for only when the orbit is in its loading phase and
            // none is running.
            MacOrbitModel* orbit = model_->orbitModel();
            if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
        },
        Qt::QueuedConnection);
    // Both values are noted before the count is asked for, so that signals arriving from then on
    // are compared with what this refresh started from.
    countedLastTalked_ = model_->linkedIn()->sharedLastTalked();
    countedConnections_ = model_->linkedIn()->snapshot().counts.connections > 0;
    model_->refreshBookCounts(false);
}

void MacHomePageModel::closeWhatMoved() {
    model_->setShowsWhatMoved(false);
}

void MacHomePageModel::performNext() {
    // A step without a button has nothing to perform on this computer, so the call is ignored.
    if (const auto next = home().next; next && next->button) model_->perform(next->door);
}

void MacHomePageModel::openGuide() {
    // The level is taken from the Guide step whose id equals the next step's. With no next step,
    // or no step with that id, the Guide is opened without a level.
    std::optional<GuideLevel> level;
    if (const auto next = home().next) {
        for (const GuideStep& step : Guide::steps(Guide::Words::pq))
            if (step.id == next->id) {
                level = step.level;
                break;
            }
    }
    model_->perform(doors::Guide{level});
}

void MacHomePageModel::placePeople() {
    // Checked again at the click, because the offer may have gone since the page was drawn.
    if (!home().placeMore) return;
    model_->perform(doors::PlacePeople{});
}

void MacHomePageModel::openPermissions() {
    model_->go(MacNav::Place{MacPage::setup, NavSetupRow::permissions});
}

void MacHomePageModel::seeAllReconnect() {
    if (model_->selection() != MacPage::reconnect)
        model_->go(MacNav::Place{MacPage::reconnect, std::nullopt});
}

void MacHomePageModel::openReconnect(const QString& subjectKey) {
    auto* rc = model_->reconnect();
    // The key is the one `reconnectRows()` put in the row. A string that does not parse as a
    // subject gives no value, and nothing is selected or opened.
    const auto subject = ReconnectSubject::fromKey(subjectKey.toStdString());
    if (!rc || !subject) return;
    // The person is selected before the page is shown, so Reconnect opens with the selection in
    // place.
    rc->setSelected(*subject);
    seeAllReconnect();
}

void MacHomePageModel::reconnectHandOff(const QString& subjectKey, const QString& kind) {
    auto* rc = model_->reconnect();
    const auto subject = ReconnectSubject::fromKey(subjectKey.toStdString());
    if (!rc || !subject) return;
    rc->setSelected(*subject);
    // Looked up at the click, so the hand-off uses the directory's present details. The three
    // kinds are matched exactly; any other string runs no hand-off but still selects the person
    // and shows the Reconnect page.
    const MacReconnectPerson person = rc->directory().person(*subject);
    if (kind == QStringLiteral("message"))
        rc->text(person);
    else if (kind == QStringLiteral("call"))
        rc->call(person);
    else if (kind == QStringLiteral("linkedIn"))
        rc->reachOut(person);
    seeAllReconnect();
}

void MacHomePageModel::openMatchUpdate() {
    model_->openMatchUpdate();
}

}  // namespace plimsy
