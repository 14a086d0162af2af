/*
 * Turns the LinkedIn page model's state into ready texts and lists for the Setup page, and passes
 * the section's actions back to that model. The getters for live state keep no copy and read the
 * models afresh, so the one `changed` signal is enough to bring the whole section up to date. The
 * page model's signals and the pairing change are forwarded to it, and `tick` raises it by hand
 * for the text that depends on the clock.
 */
#include "app/setupviews/linkedin_section_model.h"

#include <QPointer>

#include "app/core/act_door.h"
#include "app/dailyviews/archive_chooser.h"
#include "app/dailyviews/daily_text.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "people/base/number_format.h"
#include "signals/linkedin-page/linkedin_import_words.h"

namespace plimsy {

using DailyText::of;

MacLinkedInSectionModel::MacLinkedInSectionModel(MacModel* model, QObject* parent)
    : QObject(parent), model_(model), chooser_(std::make_unique<ArchiveChooser>()) {
    // The page model is connected once here, while the getters ask for it on each call, so the app
    // model has to keep the same one for this object's life: a later one would be read but not
    // listened to.
    auto* linkedIn = model_->linkedIn();
    for (auto signal : {&LinkedInMacModel::snapshotChanged, &LinkedInMacModel::importChanged,
                        &LinkedInMacModel::matchUpdateChanged})
        connect(linkedIn, signal, this, &MacLinkedInSectionModel::changed);
    // afterLine picks its wording by the pairing, so a pairing change has to redraw the section
    // too.
    connect(model_, &MacModel::pairingChanged, this, &MacLinkedInSectionModel::changed);
}

// Defined here, where ArchiveChooser is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
MacLinkedInSectionModel::~MacLinkedInSectionModel() = default;

QVariantMap MacLinkedInSectionModel::words() const {
    namespace copy = LinkedInMacCopy;
    QVariantList steps;
    // Steps are numbered from 1 for the reader: index 0 gives "1".
    for (std::size_t i = 0; i < copy::steps.size(); ++i)
        steps.append(QVariantMap{{"number", of(formatWholeNumber(static_cast<std::int64_t>(i + 1)))},
                                 {"text", of(copy::steps[i])}});
    return {{"title", of(copy::meTitle)},
            {"importTitle", of(copy::importTitle)},
            {"importParagraph", of(copy::importParagraph)},
            {"steps", steps},
            {"dropHere", of(copy::dropHere)},
            {"or", of(copy::orWord)},
            {"choose", of(copy::chooseFile)},
            {"openDownloadPage", of(copy::openDownloadPage)},
            {"afterTitle", of(copy::afterTitle)},
            {"show", of(copy::showInOrbit)},
            {"replace", of(copy::replaceFile)},
            {"unarchive", of(copy::unarchive)}};
}

QString MacLinkedInSectionModel::headerLine() const {
    const auto& summary = model_->linkedIn()->snapshot().summary;
    if (!summary) return of(LinkedInMacCopy::meNotSetUp);
    // The age is worked out at the moment of the call from the page model's own clock, so it
    // stands still on screen until `changed` is raised again.
    return of(LinkedInMacCopy::readAgo(summary->readAt, model_->linkedIn()->now()));
}

QString MacLinkedInSectionModel::body() const {
    const auto* linkedIn = model_->linkedIn();
    // A running step comes first, so a new import over existing connections shows "reading" and
    // not the old counts. Without a step, 0 connections gives "empty" and 1 gives "counts",
    // whether or not there is a summary.
    if (linkedIn->step()) return QStringLiteral("reading");
    return linkedIn->snapshot().counts.connections < 1 ? QStringLiteral("empty") : QStringLiteral("counts");
}

QString MacLinkedInSectionModel::stepLine() const {
    const auto& step = model_->linkedIn()->step();
    return step ? of(LinkedInMacCopy::reading(*step)) : QString();
}

QString MacLinkedInSectionModel::problem() const {
    return model_->linkedIn()->problem().value_or(QString());
}

QString MacLinkedInSectionModel::fileName() const {
    const auto& summary = model_->linkedIn()->snapshot().summary;
    return summary ? of(summary->fileName) : QString();
}

QVariantList MacLinkedInSectionModel::figures() const {
    const auto& counts = model_->linkedIn()->snapshot().counts;
    auto figure = [](std::int64_t value, std::string_view label) {
        return QVariantMap{{"value", of(formatWholeNumber(value))}, {"label", of(label)}};
    };
    return {figure(counts.connections, LinkedInMacCopy::connections),
            figure(counts.inPhone, LinkedInMacCopy::alsoInPhone),
            figure(counts.withHistory, LinkedInMacCopy::withHistory)};
}

QVariantList MacLinkedInSectionModel::markRows() const {
    const auto& counts = model_->linkedIn()->snapshot().counts;
    auto row = [](std::int64_t value, const char* mark, std::string_view label) {
        return QVariantMap{{"value", of(formatWholeNumber(value))},
                           {"mark", QString::fromLatin1(mark)},
                           {"label", of(label)}};
    };
    return {row(counts.confirmed, "boxBlue", LinkedInMacCopy::confirmedMatches),
            row(counts.toConfirm, "boxGrey", LinkedInMacCopy::toConfirmOnPhone),
            row(counts.notInPhone, "noPhone", LinkedInMacCopy::notInYourPhone)};
}

QString MacLinkedInSectionModel::afterLine() const {
    return of(model_->pairing() ? LinkedInMacCopy::afterLine : LinkedInMacCopy::afterLineUnpaired);
}

QString MacLinkedInSectionModel::missingLine() const {
    const auto& summary = model_->linkedIn()->snapshot().summary;
    if (!summary || summary->report.missing.empty()) return {};
    return of(LinkedInMacCopy::missing(summary->report.missing));
}

QString MacLinkedInSectionModel::skippedLine() const {
    const auto& summary = model_->linkedIn()->snapshot().summary;
    // A count of 0 gives an empty line, so the wording is asked for only with a positive number.
    if (!summary || summary->report.rowsSkipped <= 0) return {};
    return of(LinkedInMacCopy::noProfileLink(summary->report.rowsSkipped));
}

QString MacLinkedInSectionModel::memberLine() const {
    const auto& summary = model_->linkedIn()->snapshot().summary;
    return summary && summary->report.memberNotFound ? of(LinkedInMacCopy::memberNotFound) : QString();
}

QString MacLinkedInSectionModel::matchUpdateLabel() const {
    const auto& queue = model_->linkedIn()->matchUpdate();
    return queue.empty() ? QString()
                         : of(LinkedInMacCopy::matchUpdateMe(static_cast<std::int64_t>(queue.size())));
}

QString MacLinkedInSectionModel::archivedTitle() const {
    return of(
        LinkedInMacCopy::archived(static_cast<std::int64_t>(model_->linkedIn()->snapshot().archived.size())));
}

QVariantList MacLinkedInSectionModel::archived() const {
    QVariantList rows;
    for (const auto& row : model_->linkedIn()->snapshot().archived)
        rows.append(QVariantMap{{"id", of(row.id())}, {"name", of(row.record.row.name)}});
    return rows;
}

void MacLinkedInSectionModel::choose() {
    chooser_->chooseFor(model_->linkedIn());
}

bool MacLinkedInSectionModel::drop(const QList<QUrl>& urls) {
    // The drop goes through a static call and does not use chooser_, which serves `choose` alone.
    return ArchiveChooser::dropInto(*model_->linkedIn(), urls);
}

void MacLinkedInSectionModel::openDownloadPage() {
    const QUrl page(of(LinkedInMacCopy::downloadPageURL));
    if (!page.isValid()) return;
    // A hand-off to the browser, counted at the door while it is handed over.
    const std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("handoff.url", page.toString().toStdString());
    // Without a ticket the page is not opened. The ticket has to stay a named local: as a
    // temporary it would end before this call.
    if (ticket) model_->linkedIn()->openWebPage(page.toString().toStdString());
}

void MacLinkedInSectionModel::show() {
    model_->linkedIn()->showInTab();
}

void MacLinkedInSectionModel::matchUpdate() {
    // The tab is asked for before the round, so the round opens with its page already called up.
    model_->linkedIn()->showInTab();
    model_->linkedIn()->openMatchUpdateRound();
}

void MacLinkedInSectionModel::unarchive(const QString& id) {
    // The id is the text `archived` gave out for the row. Nothing is removed here: the row goes
    // only when the page model's snapshot no longer holds it and the view reads the list again.
    model_->linkedIn()->answer(SyncLinkedInAnswer::Kind::unarchive, id.toStdString(), std::nullopt);
}

void MacLinkedInSectionModel::tick() {
    // No state changes here; the signal alone makes the view ask for the header line again.
    Q_EMIT changed();
}

}  // namespace plimsy
