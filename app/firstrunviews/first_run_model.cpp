/*
 * Turns the app model's first-run state into the texts and flags that QML binds to. Nothing is
 * cached: each getter asks the app model again, and the constructor gathers that model's signals
 * into the single changed(), which makes the bindings read anew. The screen, sheet, card and foot
 * getters all start from firstScreen(), so they agree with one another. Actions are handed to the
 * app model, except requestBeta, which opens a web page itself once it has a ticket.
 */
#include "app/firstrunviews/first_run_model.h"

#include <QStringList>

#include "app/core/act_door.h"
#include "app/dailyviews/daily_text.h"
#include "app/handoff/web_page_opener.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/settings/web_addresses.h"
#include "app/sync/mac_sync.h"
#include "people/base/number_format.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/firstrun/mac_first_copy.h"
#include "signals/shell/mac_copy.h"

namespace plimsy {

namespace {

using DailyText::of;

// A styled text as rich text: emphasised runs bold, the words themselves escaped.
QString richText(const MacStyledText& runs) {
    // The words are escaped before the bold marks go around them, so an ampersand or angle bracket
    // in a text shows as itself and can't be taken for markup.
    QString text;
    for (const MacStyledRun& run : runs) {
        const QString words = of(run.text).toHtmlEscaped();
        text += run.emphasised ? QStringLiteral("<b>%1</b>").arg(words) : words;
    }
    return text;
}

QString countOf(const std::optional<std::int64_t>& count) {
    // Unset means still counting and gives an empty text; a count of zero is set, so it is
    // formatted like any other number.
    return count ? of(formatWholeNumber(*count)) : QString();
}

const char* screenName(MacFirstScreen screen) {
    // There is no default case, so a compiler can warn when a screen is added without a name. The
    // return after the switch answers for a value outside the enum.
    switch (screen) {
        case MacFirstScreen::access:
            return "access";
        case MacFirstScreen::reading:
            return "reading";
        case MacFirstScreen::alone:
            return "alone";
        case MacFirstScreen::today:
            return "today";
        case MacFirstScreen::todayFirstOpen:
            return "todayFirstOpen";
    }
    return "today";
}

}  // namespace

// The opener captures the app model rather than this object, and relies on that model outliving
// it.
MacFirstRunModel::MacFirstRunModel(MacModel* model, QObject* parent)
    : QObject(parent), model_(model), openLink_([model](const QUrl& url) { model->webPages()->open(url); }) {
    // The braced list needs one type, so only signals with the same signature fit in it. A getter
    // that reads further state of the app model needs that state's signal here too, or its binding
    // goes stale.
    for (auto signal :
         {&MacModel::firstChanged, &MacModel::readingChanged, &MacModel::pairingChanged,
          &MacModel::fdaChanged, &MacModel::lastSendChanged, &MacModel::selectionChanged,
          &MacModel::threadListChanged, &MacModel::linkNoticeChanged, &MacModel::sourceTroubleChanged}) {
        connect(model_, signal, this, &MacFirstRunModel::changed);
    }
    if (MacSync* sync = model_->sync())
        connect(sync, &MacSync::statusChanged, this, &MacFirstRunModel::changed);
    // A new orbit model is watched before changed() goes out, so its later loads are heard as well
    // as its arrival.
    connect(model_, &MacModel::orbitChanged, this, [this] {
        watchOrbit();
        Q_EMIT changed();
    });
    watchOrbit();
}

void MacFirstRunModel::watchOrbit() {
    // This runs on every orbitChanged, perhaps with the same orbit model; the unique connection
    // keeps one load from sending changed() twice. Qt supports that only for member functions, so
    // a lambda wouldn't do here.
    if (auto* orbit = model_->orbit())
        connect(orbit, &MacOrbitModel::loaded, this, &MacFirstRunModel::changed, Qt::UniqueConnection);
}

QString MacFirstRunModel::readProblem() const {
    const MacOrbitModel* orbit = model_->orbit();
    QStringList problems;
    // The orbit's own line wins over the general one about Messages, so the same trouble isn't
    // told twice. The address books are a separate matter: their line is added to either, with a
    // space between.
    if (orbit && !orbit->readProblem().isEmpty())
        problems << orbit->readProblem();
    else if (model_->sourceTrouble().messagesUnreadable)
        problems << of(MacFirstCopy::messagesUnreadable);
    if (orbit && orbit->ready() && orbit->stats().booksUnread) problems << of(*orbit->stats().booksUnread);
    return problems.join(QLatin1Char(' '));
}

FirstRunWords MacFirstRunModel::words() const {
    FirstRunWords words;
    words.accessKicker = of(MacFirstCopy::accessKicker);
    words.accessTitle = of(MacFirstCopy::accessTitle);
    words.accessLead = of(MacFirstCopy::accessLead);
    // The styled texts come as rich text with their words escaped, while the plain ones are not
    // escaped; the QML has to draw each in the matching format.
    words.accessOne = richText(MacFirstCopy::accessOneStyled());
    words.accessTwo = richText(MacFirstCopy::accessTwoStyled());
    words.accessOpen = of(MacFirstCopy::accessOpen);
    words.accessPrivate = of(MacFirstCopy::accessPrivate);
    words.notNowAccess = of(MacNoAccessCopy::notNow);
    words.notNowDetail = of(MacNoAccessCopy::notNowDetail);
    words.privacyBody = of(MacCopy::privacyBody);
    words.readingKicker = of(MacFirstCopy::readingKicker);
    words.readingTitle = of(MacFirstCopy::readingTitle);
    words.readingContacts = of(MacFirstCopy::readingContacts);
    words.readingGroupChats = of(MacFirstCopy::readingGroupChats);
    words.readingTexted = of(MacFirstCopy::readingTexted);
    words.readingCounting = of(MacFirstCopy::readingCounting);
    words.readingCountsOnly = of(MacFirstCopy::readingCountsOnly);
    words.showMe = of(MacFirstCopy::showMe);
    words.cardTitle = of(MacFirstCopy::cardTitle);
    words.cardBody = richText(MacFirstCopy::cardBodyStyled());
    words.requestBeta = of(MacFirstCopy::requestBeta);
    words.requestFine = of(MacFirstCopy::requestFine);
    words.pairNow = of(MacFirstCopy::pairNow);
    words.notNow = of(MacFirstCopy::notNow);
    words.footRequest = of(MacFirstCopy::footRequest);
    words.phoneOnly = of(MacFirstCopy::phoneOnly);
    words.orbitTitle = of(MacPeopleCopy::title);
    return words;
}

QString MacFirstRunModel::screen() const {
    return QString::fromLatin1(screenName(model_->firstScreen()));
}

bool MacFirstRunModel::unpaired() const {
    return MacFirstScreens::isUnpaired(model_->firstScreen());
}

bool MacFirstRunModel::phoneOnly() const {
    return model_->firstScreen() == MacFirstScreen::alone;
}

bool MacFirstRunModel::showsCard() const {
    return model_->first().showsCard(model_->firstScreen());
}

QString MacFirstRunModel::sheet() const {
    // Depends on the selected page as well as the screen, which is why selectionChanged is among
    // the signals gathered above.
    const auto shown = MacFirstScreens::sheet(model_->firstScreen(), model_->selection());
    return shown ? QString::fromLatin1(screenName(*shown)) : QString();
}

bool MacFirstRunModel::showsListBehindSheet() const {
    const auto* orbit = model_->orbit();
    // Only the reading screen can have the list behind it; a loaded orbit model doesn't bring it
    // up behind the access sheet.
    return model_->firstScreen() == MacFirstScreen::reading && orbit && orbit->ready();
}

QString MacFirstRunModel::contactsCount() const {
    return countOf(model_->reading().contacts);
}

QString MacFirstRunModel::chatsCount() const {
    // The fallback below tests whether a count is set, not its value: a reported 0 stands, even if
    // the scan lists 12 chats. Once the read reports its number, that replaces the scan's.
    std::optional<std::int64_t> chats = model_->reading().groupChats;
    // A finished scan of the group chats answers before the read reports them.
    if (!chats && model_->threadsScanned())
        chats = static_cast<std::int64_t>(model_->threadList().shown.size());
    return countOf(chats);
}

QString MacFirstRunModel::textedCount() const {
    return countOf(model_->reading().textedThisYear);
}

double MacFirstRunModel::readingFraction() const {
    return model_->reading().fraction();
}

bool MacFirstRunModel::readingDone() const {
    return model_->reading().done;
}

QString MacFirstRunModel::linkNotice() const {
    return model_->linkNotice().value_or(QString());
}

bool MacFirstRunModel::showsFoot() const {
    // Each foot getter makes the foot afresh from the current screen; where there is none, the
    // texts are empty and the flags false.
    return MacFirstFoot::make(model_->firstScreen()).has_value();
}

QString MacFirstRunModel::footTitle() const {
    const auto foot = MacFirstFoot::make(model_->firstScreen());
    return foot ? of(foot->title) : QString();
}

QString MacFirstRunModel::footDetail() const {
    const auto foot = MacFirstFoot::make(model_->firstScreen());
    return foot ? of(foot->detail) : QString();
}

bool MacFirstRunModel::footRequest() const {
    const auto foot = MacFirstFoot::make(model_->firstScreen());
    return foot && foot->showsRequest;
}

void MacFirstRunModel::requestBeta() {
    const QUrl form = WebAddresses::betaForm(model_->settings());
    // Leaves before the door is entered, so a missing or malformed address isn't counted as a
    // hand-off.
    if (!form.isValid() || form.isEmpty()) return;
    // A hand-off to the browser, counted at the door while it is handed over.
    const std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("handoff.url", form.toString().toStdString());
    // Without a ticket the page isn't opened. The ticket lives until the function returns and so
    // spans the whole call. An opener given to setOpenLink must be callable, since calling an
    // empty std::function throws.
    if (ticket) openLink_(form);
}

void MacFirstRunModel::pairNow() {
    model_->setPairFlowOpen(true);
}

void MacFirstRunModel::dismissCard() {
    model_->dismissBetaCard();
}

void MacFirstRunModel::reopenCard() {
    model_->showBetaCard();
}

void MacFirstRunModel::openFullDiskAccess() {
    model_->openFullDiskAccessSettings();
}

void MacFirstRunModel::declineAccess() {
    // This dismisses the app model's first card, a different call from the beta card's dismissal
    // in dismissCard.
    model_->dismissFirstCard();
}

void MacFirstRunModel::startReading() {
    model_->beginFirstReading();
}

void MacFirstRunModel::finishReading() {
    // Return presses "Show me" only once the reading is done, as the button itself.
    if (!model_->reading().done) return;
    model_->finishReading();
}

}  // namespace plimsy
