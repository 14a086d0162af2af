/*
 * Decides which of three faces the LinkedIn tab shows and supplies its texts, import status and
 * problem line from the LinkedIn model. An export comes in through the file dialog or a drop, and
 * both go to that same model. Its signals then come back as `changed`, and QML reads the face and
 * the lines again. The orbit matters too, since the table can be shown only once there is one.
 */
#include "app/dailyviews/linkedin_tab_model.h"

#include <QLocale>
#include <QPointer>

#include "app/core/act_door.h"
#include "app/dailyviews/archive_chooser.h"
#include "app/dailyviews/daily_text.h"
#include "app/handoff/web_page_opener.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/settings/web_addresses.h"
#include "people/navigation/nav_words.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/navigation/mac_nav.h"
#include "signals/navigation/mac_sidebar.h"

namespace plimsy {

using DailyText::of;

// The link opener keeps the raw `model` pointer, so the app model must outlive this object.
MacLinkedInTabModel::MacLinkedInTabModel(MacModel* model, QObject* parent)
    : DailyPageModel(parent),
      model_(model),
      openLink_([model](const QUrl& url) { model->webPages()->open(url); }),
      chooser_(std::make_unique<ArchiveChooser>()) {
    auto* linkedIn = model_->linkedIn();
    connect(linkedIn, &LinkedInMacModel::snapshotChanged, this, &MacLinkedInTabModel::changed);
    connect(linkedIn, &LinkedInMacModel::importChanged, this, &MacLinkedInTabModel::changed);
    connect(model_, &MacModel::orbitChanged, this, &MacLinkedInTabModel::changed);
}

// Destroying the chooser needs its full type, which this file includes. It also closes a dialog
// that is still open.
MacLinkedInTabModel::~MacLinkedInTabModel() = default;

QVariantMap MacLinkedInTabModel::words() const {
    return {
        {"importTitle", of(NavWords::importTitle)},   {"importParagraph", of(NavWords::importParagraph)},
        {"step1Number", QLocale().toString(1)},       {"step1", of(NavWords::importStep1)},
        {"step1Line", of(NavWords::importStep1Line)}, {"step1Path", of(NavWords::importStep1Path)},
        {"openLinkedIn", of(NavWords::openLinkedIn)}, {"step2Number", QLocale().toString(2)},
        {"step2", of(NavWords::importStep2)},         {"step2Line", of(NavWords::importStep2Line)},
        {"dropZone", of(NavWords::importDropZone)},   {"or", of(NavWords::importOr)},
        {"choose", of(NavWords::importChoose)},
    };
}

// The choice depends on whether there are connections and whether an import step is running. When
// it is not the import guide, the face is "table" with an orbit and "placeholder" without one;
// `orbitChanged` is connected so that the page can move from one to the other.
QString MacLinkedInTabModel::face() const {
    const auto* linkedIn = model_->linkedIn();
    const auto tab =
        MacNav::linkedInTab(linkedIn->snapshot().counts.connections > 0, linkedIn->step().has_value());
    if (tab == MacNav::LinkedInTab::importGuide) return QStringLiteral("guide");
    return model_->orbit() ? QStringLiteral("table") : QStringLiteral("placeholder");
}

QString MacLinkedInTabModel::status() const {
    // "no archive yet" only of a database that opened: one that did not may hold an import, and
    // the problem line says why it is not shown.
    return model_->linkedIn()->storeUnopened() ? QString() : of(NavWords::importStatusNoArchive);
}

QString MacLinkedInTabModel::title() const {
    return of(plimsy::title(MacPage::linkedIn));
}

QString MacLinkedInTabModel::stepLine() const {
    // A step is present only while an import has something to report; without one the line is
    // empty.
    const auto& step = model_->linkedIn()->step();
    return step ? QString::fromStdString(LinkedInMacCopy::reading(*step)) : QString();
}

QString MacLinkedInTabModel::problem() const {
    return model_->linkedIn()->problem().value_or(QString());
}

void MacLinkedInTabModel::openExportPage() {
    const QUrl page = WebAddresses::linkedInExportPage(model_->settings());
    if (!page.isValid() || page.isEmpty()) return;
    // A hand-off to the browser, counted at the door while it is handed over.
    const std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("handoff.url", page.toString().toStdString());
    // Without a ticket the page is not opened. The ticket lives until the function returns, so it
    // covers the whole call to the opener.
    if (ticket) openLink_(page);
}

void MacLinkedInTabModel::choose() {
    chooser_->chooseFor(model_->linkedIn());
}

// A drop does not go through `chooser_`, so it does not depend on whether a dialog is open. The
// result tells the page whether the drop was taken.
bool MacLinkedInTabModel::drop(const QList<QUrl>& urls) {
    return ArchiveChooser::dropInto(*model_->linkedIn(), urls);
}

void MacLinkedInTabModel::placeholderAppeared() {
    // Asked once the switch settled: a placeholder already replaced asks for nothing.
    if (face() != QLatin1String("placeholder")) return;
    // The face was "placeholder", so there was no orbit a moment ago. `orbitModel()` is used
    // without a null check, unlike `orbit()`, and a load is started only if none is running.
    MacOrbitModel* orbit = model_->orbitModel();
    if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
}

}  // namespace plimsy
