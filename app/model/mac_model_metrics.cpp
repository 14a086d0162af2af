// The developer's metrics export.
#include <QDesktopServices>
#include <QUrl>

#include "app/core/act_door.h"
#include "app/model/mac_model.h"
#include "app/model/metrics_export.h"
#include "app/settings/app_settings.h"

namespace plimsy {

// Gathers the facts from what the model already holds, writes them to a file under the state
// folder, and keeps the resulting path for metricsFileName.
void MacModel::exportMetrics() {
    // Written here and shown at once: an act over once it returns, counted at the door.
    const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("setup.exportMetrics", "metrics");
    if (!ticket) return;
    MetricsFacts facts;
    facts.buildLines = {buildInfo_.stamp.line(), buildInfo_.kind == MacBuildKind::developer
                                                     ? "Developer build (includes Rank check data)"
                                                     : "Release"};
    facts.paired = pairing_.has_value();
    facts.fda = fda_;
    facts.counts = lastCounts_;
    facts.rows = lastRowCount_;
    facts.readSeconds = lastSeconds_;
    facts.rankCheckPeople = lastRankCheckCount_;
    facts.countThreads(threadList_);
    // joinReport gives null until the orbit's people are loaded and ready; the export then goes
    // ahead with the join facts left at their default.
    if (auto report = joinReport()) facts.join = MetricsJoin::of(*report);

    auto written = writeMetricsFile(stateDir_, facts, Date::now(), currentTimeZoneId());
    // An empty result replaces an earlier path too, so the name shown goes blank. Writing to the
    // same path again emits nothing, yet the folder below still opens.
    if (written != metricsUrl_) {
        metricsUrl_ = written;
        Q_EMIT metricsUrlChanged();
    }
    if (written && !settings().boolean(MacSettingsKeys::noReveal))
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(written->parent_path().string())));
}

// Only the last path component, or an empty string while no export is held.
QString MacModel::metricsFileName() const {
    return metricsUrl_ ? QString::fromStdString(metricsUrl_->filename().string()) : QString();
}

}  // namespace plimsy
