/*
 * Builds the Setup page's texts and lists from the app model on each read, and sends the page's
 * actions back to the models behind it. One `changed` signal covers all the live state: it is
 * raised by the app model's signals, by the orbit model once it has loaded, by the compose
 * hand-off's counts and by a swap of that hand-off. Actions do not update the page themselves;
 * they ask a model to change, and the page redraws when that model signals.
 */
#include "app/setupviews/setup_page_model.h"

#include <algorithm>

#include "app/compose/compose_handoff.h"
#include "app/dailyviews/daily_text.h"
#include "app/model/mac_model.h"
#include "app/model/signal_sources.h"
#include "app/orbit/orbit_page_model.h"
#include "app/setupviews/linkedin_section_model.h"
#include "people/base/number_format.h"
#include "people/handles/handle_key.h"
#include "people/navigation/nav_words.h"
#include "signals/navigation/mac_nav.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/shell/first_open.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_debug_rows.h"
#include "signals/shell/mac_nav_words.h"
#include "signals/shell/mac_shell_copy.h"

namespace plimsy {

using DailyText::of;

MacSetupPageModel::MacSetupPageModel(MacModel* model, QObject* parent)
    : DailyPageModel(parent), model_(model), linkedIn_(new MacLinkedInSectionModel(model, this)) {
    for (auto signal : {&MacModel::setupRowChanged, &MacModel::debugUnlockedChanged, &MacModel::fdaChanged,
                        &MacModel::contactsAccessChanged, &MacModel::firstChanged, &MacModel::pairingChanged,
                        &MacModel::metricsUrlChanged, &MacModel::phaseChanged, &MacModel::lastSendChanged,
                        &MacModel::orbitChanged, &MacModel::sourceTroubleChanged})
        connect(model_, signal, this, &MacSetupPageModel::changed);
    // orbitChanged has two connections: the one above redraws, this one starts listening to the
    // orbit model that has come. The direct call that follows covers an orbit model that was
    // already there, for which no signal would come.
    connect(model_, &MacModel::orbitChanged, this, &MacSetupPageModel::watchOrbit);
    watchOrbit();
    setComposeHandoff(&ComposeHandoff::shared());
}

void MacSetupPageModel::setComposeHandoff(ComposeHandoff* handoff) {
    // The old hand-off is let go first, else its counts would go on raising `changed` here; this
    // also keeps a second call with the same hand-off from connecting it twice. The QPointer reads
    // null once the old object is destroyed, so a dead one is not touched. Null is accepted as the
    // new one, and debugRows then leaves its compose counts unset.
    if (handoff_) disconnect(handoff_, nullptr, this, nullptr);
    handoff_ = handoff;
    if (handoff_) connect(handoff_, &ComposeHandoff::countsChanged, this, &MacSetupPageModel::changed);
    Q_EMIT changed();
}

void MacSetupPageModel::watchOrbit() {
    // Does nothing while there is no orbit model. This can run again for the same model, and the
    // unique connection then refuses the repeat, so one load does not raise `changed` twice from
    // here.
    if (auto* orbit = model_->orbit())
        connect(orbit, &MacOrbitModel::loaded, this, &MacSetupPageModel::changed, Qt::UniqueConnection);
}

QVariantMap MacSetupPageModel::words() const {
    // The property is CONSTANT, so only fixed texts belong here: a text that depends on state
    // needs a property of its own that notifies with `changed`.
    return {
        {"title", of(plimsy::title(MacPage::setup))},
        {"lead", of(MacNavWords::setupLead)},
        {"crewsTitle", of(title(NavTab::crews))},
        {"linkedInTitle", of(title(NavTab::linkedIn))},
        {"crewsOn", of(MacNavWords::crewsOn)},
        {"linkedInOn", of(MacNavWords::linkedInOn)},
        {"openCrews", of(MacNavWords::openCrews)},
        {"openLinkedIn", of(MacNavWords::openLinkedIn)},
        {"featuresLine", of(NavWords::setupFeaturesLine)},
        {"macFeaturesLine", of(NavWords::macFeaturesLine)},
        {"reconnectOnIPhone", of(NavWords::onYourIPhone(NavFeature::reconnect))},
        {"reconnectCycles", of(MacNavWords::reconnectCyclesOnIPhone)},
        {"privacyTitle", of(MacCopy::privacyTitle)},
        {"privacyLine", of(MacShellCopy::privacyLine)},
        {"privacyBody", of(MacCopy::privacyBody)},
        {"noTagsYet", of(MacNavWords::noTagsYet)},
        {"tagsManage", of(MacNavWords::tagsManageOnIPhone)},
        {"sourcesLead", of(MacNoAccessCopy::sourcesLead)},
        {"permissionsLead", of(MacNavWords::permissionsLead)},
        {"fullDiskAccessAdds", of(MacNoAccessCopy::fullDiskAccessAdds)},
        {"turnOnFullDiskAccess", of(MacNoAccessCopy::turnOnFullDiskAccess)},
        {"contactsTitle", of(MacNoAccessCopy::sourceName(MacSourceRow::Source::contacts))},
        {"allowContactsWhy", of(MacNoAccessCopy::allowContactsWhy)},
        {"allowContacts", of(MacNoAccessCopy::allowContacts)},
        {"contactsDenied", of(MacNoAccessCopy::contactsDenied)},
        {"debugLead", of(MacCopy::debugLead)},
        {"exportMetrics", of(MacCopy::exportMetrics)},
    };
}

QVariantList MacSetupPageModel::rows() const {
    QVariantList list;
    for (NavSetupRow row : MacNav::setupRows(model_->debugUnlocked()))
        list.append(
            QVariantMap{{"id", of(rawValue(row))},
                        {"title", of(title(row, NavDevice::mac))},
                        {"hint", row == NavSetupRow::debug ? of(MacNavWords::debugRowHint) : QString()}});
    return list;
}

QString MacSetupPageModel::row() const {
    return of(rawValue(model_->setupRow()));
}

QString MacSetupPageModel::rowTitle() const {
    return of(title(model_->setupRow(), NavDevice::mac));
}

bool MacSetupPageModel::showsSync() const {
    return model_->setupRow() == NavSetupRow::sync;
}

QVariantList MacSetupPageModel::sources() const {
    // Indexed by the numeric value of MacSourceRow::Source, so the order has to follow that enum:
    // value 2 gives "contacts". A source added there needs its id here too.
    static constexpr const char* ids[] = {"linkedIn", "iPhone", "contacts", "messages", "calls"};
    QVariantList list;
    // A database the last read did not read is not on, whatever the access: the Sync page's
    // sources line says the same.
    const MacSourceLine read = model_->sourceLines();
    for (const MacSourceRow& source : model_->signalSources().rows()) {
        QString state = of(MacNoAccessCopy::sourceState(source));
        // Messages and calls go by the last read alone. Contacts that were not read count only
        // when the sources do not report `withoutAccess`. The LinkedIn and iPhone rows never count
        // as unread.
        const bool unread = (source.source == MacSourceRow::Source::messages && !read.messages) ||
                            (source.source == MacSourceRow::Source::calls && !read.calls) ||
                            (source.source == MacSourceRow::Source::contacts && !read.contacts &&
                             !model_->signalSources().withoutAccess());
        // Only a source reported as on and readable has its state replaced; one that is off or
        // unreadable keeps the text that says so. Messages that are on and readable but missing
        // from the last read show "Not read" with the folder.
        if (source.on && !source.unreadable && unread)
            state = QStringLiteral("Not read \u00B7 looked in %1").arg(model_->readSourceFolder());
        list.append(QVariantMap{{"id", QString::fromLatin1(ids[static_cast<int>(source.source)])},
                                {"name", of(MacNoAccessCopy::sourceName(source.source))},
                                {"state", state}});
    }
    return list;
}

QString MacSetupPageModel::fullDiskAccessTitle() const {
    return of(MacCopy::fullDiskAccessTitle(model_->fda()));
}

QString MacSetupPageModel::fullDiskAccessLine() const {
    // With nothing to read, the folder that was looked in.
    if (model_->fda() == FullDiskAccess::State::nothingToRead)
        return QStringLiteral("No Messages or call history in %1.").arg(model_->readSourceFolder());
    return of(MacCopy::fullDiskAccessDetail(model_->fda()));
}

bool MacSetupPageModel::accessMissing() const {
    return model_->fda() == FullDiskAccess::State::missing;
}

bool MacSetupPageModel::offersContacts() const {
    return model_->signalSources().offersContacts();
}

bool MacSetupPageModel::contactsDenied() const {
    return model_->contactsAccess() == MacContactsAccess::denied;
}

QVariantList MacSetupPageModel::tags() const {
    QVariantList list;
    const MacOrbitModel* orbit = model_->orbit();
    // No orbit model gives an empty list, as does one without tags.
    if (!orbit) return list;
    for (const MacTagCount& count : orbit->tagCounts())
        list.append(QVariantMap{{"tag", of(count.tag)}, {"people", of(formatWholeNumber(count.people))}});
    return list;
}

QVariantList MacSetupPageModel::debugRows() const {
    MacDebugFacts facts;
    facts.buildLine = model_->buildInfo().stamp.line();
    facts.release = model_->buildInfo().kind == MacBuildKind::release;
    // Only a fingerprint of the pairing's salt goes into the facts, not the salt itself; without a
    // pairing the field keeps its default.
    if (const auto& pairing = model_->pairing())
        facts.pairingFingerprint = HandleKey::fingerprint(pairing->salt);
    facts.lastRankCheckCount = model_->lastRankCheckCount();
    facts.lastCounts = model_->lastCounts();
    facts.lastRowCount = model_->lastRowCount();
    facts.lastSeconds = model_->lastSeconds();
    if (auto report = model_->joinReport()) facts.joinReport = *report;
    // The hand-off may have ended since it was set, and the QPointer is then null.
    if (handoff_) facts.composeCounts = handoff_->counts();
    QVariantList list;
    for (const MacDebugRow& line : MacDebugRows::rows(facts))
        list.append(QVariantMap{{"label", of(line.label)}, {"value", of(line.value)}});
    return list;
}

QString MacSetupPageModel::metricsFileName() const {
    return model_->metricsFileName();
}

void MacSetupPageModel::selectRow(const QString& id) {
    const auto row = navSetupRowFromRaw(id.toStdString());
    if (!row) return;
    const auto listed = MacNav::setupRows(model_->debugUnlocked());
    // An id can name a real row that is not listed now: the debug row's id is understood while
    // debug is locked, and this check is what turns it away.
    if (std::find(listed.begin(), listed.end(), *row) == listed.end()) return;
    if (*row == model_->setupRow()) return;
    model_->go({MacPage::setup, *row});
}

void MacSetupPageModel::openCrews() {
    // With the crews page already selected, no second move is asked for.
    if (model_->selection() != MacPage::crews) model_->go({MacPage::crews, std::nullopt});
}

void MacSetupPageModel::openLinkedIn() {
    if (model_->selection() != MacPage::linkedIn) model_->go({MacPage::linkedIn, std::nullopt});
}

void MacSetupPageModel::openFullDiskAccess() {
    model_->openFullDiskAccessSettings();
}

void MacSetupPageModel::allowContacts() {
    model_->askContacts();
}

void MacSetupPageModel::tagsShown() {
    // The result is used unchecked, so orbitModel() has to give a model, unlike orbit(), which may
    // give null.
    MacOrbitModel* orbit = model_->orbitModel();
    // The phase reads `loading` before a load has begun as well as during one, so loading() is
    // asked to tell the two apart. In any other phase nothing is reloaded, and showing the section
    // again does not repeat the load.
    if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
}

void MacSetupPageModel::openTag(const QString& tag) {
    MacOrbitModel* orbit = model_->orbitModel();
    // A copy is changed and set back whole. The tags are replaced, not added to: a filter on "a"
    // opened with "b" becomes "b" alone. The filter is set before the move, so the People page
    // comes up already filtered; when that page is already selected, only the filter changes.
    MacGridFilter filter = orbit->filter();
    filter.tags = {tag.toStdString()};
    orbit->setFilter(filter);
    if (model_->selection() != MacPage::people) model_->go({MacPage::people, std::nullopt});
}

void MacSetupPageModel::exportMetrics() {
    model_->exportMetrics();
}

}  // namespace plimsy
