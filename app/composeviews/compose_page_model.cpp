/*
 * Turns the Composer session into values that a QML page can bind to, and the page's gestures into
 * calls on that session. The draft and queue getters keep no copy: they compute from composer_
 * when asked, so a view sees new state only after changed(), which is relayed from sessionChanged.
 * Draft edits go through editDraft, wrapped in instantAct with an action name and an id, apart
 * from typing and see(). Clicks in the target list arrive as ids and are looked up among the
 * targets shown at that moment. Rows and queue items leave as lists of maps, whose key names are
 * the contract with the views.
 */
#include "app/composeviews/compose_page_model.h"
#include "app/core/qt_name.h"

#include <QVariantMap>

#include "app/compose/compose_model.h"
#include "app/compose/group_actions.h"
#include "app/composeviews/compose_targets_model.h"
#include "app/model/mac_model.h"
#include "signals/compose/compose_copy.h"

namespace plimsy {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a state is added. The return after it covers a value outside the enum.
const char* stateWord(MacComposeQueue::State state) {
    switch (state) {
        case MacComposeQueue::State::waiting:
            return MacComposeCopy::stateWaiting;
        case MacComposeQueue::State::next:
            return MacComposeCopy::stateNext;
        case MacComposeQueue::State::inMessages:
            return MacComposeCopy::stateInMessages;
        case MacComposeQueue::State::askIfSent:
            return MacComposeCopy::didItSend;
        case MacComposeQueue::State::sent:
            return MacComposeCopy::stateSent;
        case MacComposeQueue::State::skipped:
            return MacComposeCopy::stateSkipped;
        case MacComposeQueue::State::iPhone:
            return MacComposeCopy::sendFromYourIPhone;
    }
    return "";
}

// Gives a tone name and not a colour, so the view picks the colour. Waiting and skipped share the
// default "muted", and so would a newly added state until it gets a case. The names must stay
// within Latin-1, as items() decodes them that way.
const char* stateTone(MacComposeQueue::State state) {
    switch (state) {
        case MacComposeQueue::State::next:
            return "primary";
        case MacComposeQueue::State::inMessages:
        case MacComposeQueue::State::askIfSent:
        case MacComposeQueue::State::iPhone:
            return "gold";
        case MacComposeQueue::State::sent:
            return "good";
        default:
            return "muted";
    }
}

}  // namespace

ComposePageModel::ComposePageModel(MacModel* model, ComposeModel* composer, GroupActions* actions,
                                   QObject* parent)
    : QObject(parent),
      model_(model),
      composer_(composer),
      actions_(actions),
      targets_(new ComposeTargetsModel(model, composer, this)) {
    // One signal covers the draft and the queue sheet alike, so any session change makes the views
    // read all those properties again. Getters bound to it should therefore stay cheap.
    connect(composer_, &ComposeModel::sessionChanged, this, &ComposePageModel::changed);
    connect(composer_, &ComposeModel::queryChanged, this, &ComposePageModel::queryChanged);
    connect(composer_, &ComposeModel::toastChanged, this, &ComposePageModel::toastChanged);
}

QString ComposePageModel::query() const {
    return composer_->query();
}
void ComposePageModel::setQuery(const QString& query) {
    composer_->setQuery(query);
}
int ComposePageModel::toastSerial() const {
    return composer_->toastSerial();
}

QString ComposePageModel::toast() const {
    // No toast reads as an empty string; toastSerial is what tells a repeated toast from an
    // unchanged one.
    return composer_->toast().value_or(QString());
}

QString ComposePageModel::text() const {
    return QtText::of(composer_->draft().text);
}

void ComposePageModel::setText(const QString& text) {
    const std::string value = text.toStdString();
    // Stops a text field that writes back the value it was just given from counting as an edit of
    // the draft. The comparison is on the UTF-8 form, which is how the draft holds its text.
    if (value == composer_->draft().text) return;
    composer_->editDraft([&value](MacComposeDraft& draft) { draft.text = value; });
}

bool ComposePageModel::hasRows() const {
    return !composer_->draft().rows.empty();
}

QString ComposePageModel::header() const {
    const auto& draft = composer_->draft();
    // Without rows the header is empty, so no line about zero rows is ever built.
    if (draft.rows.empty()) return {};
    return QtText::of(
        MacComposeCopy::header(static_cast<std::int64_t>(draft.rows.size()), draft.peopleCount()));
}

bool ComposePageModel::needsWords() const {
    // Missing words matter only once there is someone to write to, so an empty draft does not ask
    // for them.
    return hasRows() && !composer_->draft().hasWords();
}

QVariantList ComposePageModel::rows() const {
    const auto& draft = composer_->draft();
    QVariantList list;
    for (const auto& row : draft.ordered()) {
        // The list follows the order of ordered(), and the number is looked up by row id and not
        // counted here. A row without a number gets 0.
        const std::int64_t number = draft.number(row.id).value_or(0);
        QString members;
        // Member names are put together just for a collapsed group; an expanded one leaves this
        // empty, and the view has the people list to show instead.
        if (row.kind.kind == MacComposeRow::Kind::Case::group && !row.expanded) {
            // Two versions are built side by side: the raw names for the comparison below, and the
            // DrawnName form for the screen. Comparing the drawn form with the raw row name could
            // miss a match.
            std::string joined, drawn;
            for (const auto& name : row.memberNames()) {
                joined += (joined.empty() ? "" : ", ") + name;
                drawn += (drawn.empty() ? "" : ", ") + DrawnName::of(name);
            }
            // A group whose name is already its member list would show the same words twice. With
            // members Ana and Ben, a row named "Ana, Ben" gets no members line, while a row named
            // "Climbing" gets "Ana, Ben".
            if (joined != row.name()) members = QtText::of(drawn);
        }
        // Filled for collapsed rows too, so the view can expand a row without asking for more
        // data. The id here is what removeMember takes back.
        QVariantList people;
        for (const auto& person : row.people)
            people.append(QVariantMap{
                {"id", QtText::of(person.id)},
                {"name", QtText::drawnName(person.name)},
                {"hasAddress", person.address.has_value()},
                {"removeLabel", QtText::of(MacComposeCopy::removeName(DrawnName::of(person.name)))}});
        // The id is narrowed to int because the row actions below take an int row ID from QML. It
        // identifies the row, while the number is its place for display and must not be passed to
        // those actions.
        list.append(QVariantMap{
            {"id", static_cast<int>(row.id)},
            {"number", static_cast<int>(number)},
            {"name", QtText::drawnName(row.name())},
            {"line", QtText::of(row.line())},
            {"whatsApp", row.isWhatsApp()},
            {"members", members},
            {"canChooseApp", row.canChooseApp()},
            {"appLabel", row.isWhatsApp() ? MacComposeCopy::byWhatsApp : MacComposeCopy::byMessages},
            {"canSee", row.canSee()},
            {"seeLabel", QtText::of(MacComposeCopy::seeLabel(number))},
            {"showsSplit", row.showsSplit()},
            {"expanded", row.expanded},
            {"people", people},
        });
    }
    return list;
}

bool ComposePageModel::showsSeparately() const {
    return !composer_->draft().separately().empty();
}

QString ComposePageModel::separatelyLabel() const {
    return QtText::of(
        MacComposeCopy::separately(static_cast<std::int64_t>(composer_->draft().separately().size())));
}

bool ComposePageModel::canSendSeparately() const {
    return composer_->canSendSeparately();
}
QString ComposePageModel::sendLabel() const {
    return QtText::of(MacComposeCopy::send(composer_->draft().sendCount()));
}
bool ComposePageModel::canSend() const {
    return composer_->canSend();
}

bool ComposePageModel::asksOne() const {
    // The question needs both a single hand-off and its asking state; a hand-off that is not yet
    // asking shows nothing.
    const auto& one = composer_->session().one();
    return one && one->isAsking();
}

QString ComposePageModel::askLine() const {
    const auto& one = composer_->session().one();
    if (!one) return {};
    const auto& draft = composer_->draft();
    std::string name;
    // The target names either a person or a row, so just one of its two ids is meaningful. The
    // name is looked up in the draft as it is now.
    if (one->target.isPerson) {
        for (const auto& person : draft.uniquePeople())
            if (person.id == one->target.personID) {
                name = person.name;
                break;
            }
    } else if (const auto* row = draft.row(one->target.rowID)) {
        name = row->name();
    }
    // If the person or row is no longer in the draft, the name stays empty and so does the line,
    // which avoids a question with a gap where the name belongs.
    return name.empty() ? QString() : QtText::of(MacComposeCopy::didItSendOne(DrawnName::of(name)));
}

bool ComposePageModel::hasQueue() const {
    return composer_->session().queue().has_value();
}

bool ComposePageModel::queueDone() const {
    const auto& queue = composer_->session().queue();
    // No queue is not the same as a finished one: this is false in both the no-queue and the
    // still-running case, so the views need hasQueue to tell those apart.
    return queue && queue->isDone();
}

QString ComposePageModel::kicker() const {
    const auto& queue = composer_->session().queue();
    if (!queue) return {};
    std::string line = MacComposeCopy::kicker(queue->position(), queue->total());
    // The suffix is appended to the finished position line, so pausing leaves the position and
    // total readable.
    if (composer_->session().autoNext().paused) line += MacComposeCopy::pausedSuffix;
    return QtText::of(line);
}

QVariantList ComposePageModel::bars() const {
    QVariantList list;
    if (const auto& queue = composer_->session().queue())
        for (bool bar : queue->bars()) list.append(bar);
    return list;
}

QString ComposePageModel::sheetTitle() const {
    const auto& queue = composer_->session().queue();
    // The current item can be null even when there is a queue, so both are checked before the
    // title is read. The title text is then built with an empty name.
    const auto* current = queue ? queue->current() : nullptr;
    return QtText::of(MacComposeCopy::next(current ? DrawnName::of(current->title) : std::string()));
}

QString ComposePageModel::sheetNote() const {
    return QtText::of(composer_->session().sheetNote().value_or(""));
}

QVariantList ComposePageModel::items() const {
    QVariantList list;
    const auto& queue = composer_->session().queue();
    if (!queue) return list;
    for (const auto& item : queue->items) {
        const auto state = item.state;
        list.append(QVariantMap{
            {"id", static_cast<int>(item.id)},
            {"title", QtText::drawnName(item.title)},
            {"line", QtText::of(item.line)},
            {"word", QString::fromUtf8(stateWord(state))},
            {"tone", QString::fromLatin1(stateTone(state))},
            {"bold", state == MacComposeQueue::State::next || state == MacComposeQueue::State::sent},
            {"active", state == MacComposeQueue::State::next || state == MacComposeQueue::State::inMessages ||
                           state == MacComposeQueue::State::askIfSent},
            {"asking", state == MacComposeQueue::State::askIfSent},
        });
    }
    return list;
}

bool ComposePageModel::canOpen() const {
    return composer_->canOpenNext();
}

bool ComposePageModel::showsPause() const {
    const auto& next = composer_->session().autoNext();
    // A running countdown and a pause each keep the button on show. Testing the count alone would
    // hide the button whenever a pause clears the count, leaving no way to resume.
    return next.count.has_value() || next.paused;
}

bool ComposePageModel::paused() const {
    return composer_->session().autoNext().paused;
}

QString ComposePageModel::openLabel() const {
    const auto& count = composer_->session().autoNext().count;
    // Tests whether a count exists, not its value, so a count of 0 still gives the countdown
    // words. With a count of 3 the label comes from nextIn(3); with none it is the plain open
    // label.
    return count ? QtText::of(MacComposeCopy::nextIn(*count))
                 : QString::fromUtf8(MacComposeCopy::openInMessages);
}

QString ComposePageModel::doneTitle() const {
    const auto& queue = composer_->session().queue();
    return queue ? QtText::of(MacComposeCopy::doneTitle(queue->sentCount(), queue->skippedCount()))
                 : QString();
}

void ComposePageModel::appear() {
    MacOrbitModel* orbit = model_->orbitModel();
    // A loading phase with no load in progress means that none has been started, so coming back to
    // the page does not start a second one. GroupActions::prepare makes the same check.
    if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
    if (!model_->threadsScanned() && model_->fda() == FullDiskAccess::State::granted)
        model_->scanGroupThreads();
}

void ComposePageModel::togglePick(const QString& targetID) {
    composer_->togglePick(targetID);
}

namespace {
// Searches the shown targets only, so an id that the list no longer shows gives null and the click
// is dropped. The result points into that list and must not be kept once the list can change.
const MacComposeTarget* findTarget(const ComposeTargetsModel& targets, const QString& id) {
    const std::string wanted = id.toStdString();
    for (const auto& target : targets.shown())
        if (target.id() == wanted) return &target;
    return nullptr;
}
}  // namespace

void ComposePageModel::toggleTarget(const QString& targetID) {
    const auto* target = findTarget(*targets_, targetID);
    if (!target) return;
    // Copied before the edit, because a change of the draft may make the targets model rebuild the
    // list that the pointer leads into.
    const MacComposeTarget copy = *target;
    ComposeModel::instantAct({"compose.recipients", copy.id()}, [&] {
        composer_->editDraft([&copy](MacComposeDraft& draft) { draft.toggle(copy); });
    });
}

void ComposePageModel::toggleOwn(const QString& targetID) {
    const auto* target = findTarget(*targets_, targetID);
    // front() on an empty list is undefined, so a target without people ends here. The first
    // person stands for the target, and is copied for the same reason as in toggleTarget.
    if (!target || target->people.empty()) return;
    const MacComposePerson person = target->people.front();
    ComposeModel::instantAct({"compose.own", targetID.toStdString()}, [&] {
        composer_->editDraft([&person](MacComposeDraft& draft) { draft.toggleOwn(person); });
    });
}

void ComposePageModel::toggleTogether(const QString& targetID) {
    const auto* target = findTarget(*targets_, targetID);
    // The same lookup and guard as toggleOwn, but the draft is changed through toggleTogether.
    if (!target || target->people.empty()) return;
    const MacComposePerson person = target->people.front();
    ComposeModel::instantAct({"compose.together", targetID.toStdString()}, [&] {
        composer_->editDraft([&person](MacComposeDraft& draft) { draft.toggleTogether(person); });
    });
}

void ComposePageModel::setApp(int rowID, bool whatsApp) {
    ComposeModel::instantAct({"compose.app", std::to_string(rowID)}, [&] {
        composer_->editDraft([&](MacComposeDraft& draft) {
            // The view sends the wanted app and not a flip, so the same choice made twice asks for
            // the same result.
            draft.setApp(whatsApp ? MacComposeApp::whatsApp : MacComposeApp::messages, rowID);
        });
    });
}

void ComposePageModel::see(int rowID) {
    composer_->editDraft([rowID](MacComposeDraft& draft) { draft.see(rowID); });
}

void ComposePageModel::split(int rowID) {
    ComposeModel::instantAct({"compose.split", std::to_string(rowID)}, [&] {
        composer_->editDraft([rowID](MacComposeDraft& draft) { draft.split(rowID); });
    });
}

void ComposePageModel::removeRow(int rowID) {
    ComposeModel::instantAct({"compose.removeRow", std::to_string(rowID)}, [&] {
        composer_->editDraft([rowID](MacComposeDraft& draft) { draft.remove(rowID); });
    });
}

void ComposePageModel::removeMember(const QString& personID, int rowID) {
    const std::string id = personID.toStdString();
    // The action id joins person and row, since one person can be in several rows: p7 in row 3
    // gives "p7|3", and in row 4 "p7|4".
    ComposeModel::instantAct({"compose.removeMember", id + "|" + std::to_string(rowID)}, [&] {
        composer_->editDraft([&id, rowID](MacComposeDraft& draft) { draft.removeMember(id, rowID); });
    });
}

void ComposePageModel::send() {
    composer_->send();
}
void ComposePageModel::sendSeparately() {
    composer_->sendSeparately();
}
void ComposePageModel::confirm(bool sent) {
    composer_->confirm(sent);
}
void ComposePageModel::skip() {
    composer_->skip();
}
void ComposePageModel::stop() {
    composer_->stop();
}
void ComposePageModel::done() {
    composer_->done();
}
void ComposePageModel::keepDraft() {
    composer_->keepDraft();
}

void ComposePageModel::pauseOrResume() {
    // The direction is read from the session at the moment of the call, not from what the button
    // last showed, so a pause that began in between is resumed and not paused again.
    if (composer_->session().autoNext().paused)
        composer_->resumeAutoNext();
    else
        composer_->pauseAutoNext();
}

void ComposePageModel::openNext() {
    // Checked again here because a keyboard shortcut can call this while the button is disabled.
    if (canOpen()) composer_->openNext();
}

}  // namespace plimsy
