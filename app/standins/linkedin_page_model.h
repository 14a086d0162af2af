// Stand-in for the LinkedIn page model until the LinkedIn page arrives: what the app model's
// start-up hands it and asks of it. It has no LinkedIn database yet, so the sync host sends no
// LinkedIn part, and no importer: every file handed to it is refused with the problem line and
// nothing is imported.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "people/linkedin/linkedin_records.h"
// The people headers name members "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include "signals/cards/mac_person_row.h"
#pragma pop_macro("signals")

namespace plimsy {

class LinkedInHostStore;
class MacOrbitModel;

// The step of an import that runs.
enum class LinkedInImportStep { opening, readingArchive, matching, saving };

namespace LinkedInMacCopy {
inline constexpr const char* notAZip = "That isn't a LinkedIn .zip. Choose the file LinkedIn emailed you.";
inline const char* stepWords(LinkedInImportStep step) {
    switch (step) {
        case LinkedInImportStep::opening: return "Opening the file\u2026";
        case LinkedInImportStep::readingArchive: return "Reading the file. A large one takes a minute.";
        case LinkedInImportStep::matching: return "Looking for them in your phone\u2026";
        case LinkedInImportStep::saving: return "Saving\u2026";
    }
    return "";
}
}  // namespace LinkedInMacCopy

// What the page shows of its database, as far as the app model reads it.
struct LinkedInSnapshot {
    LinkedInCounts counts;
    bool operator==(const LinkedInSnapshot&) const = default;
};

class LinkedInMacModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn WRITE setOn NOTIFY isOnChanged)

public:
    // The page's database and table state live in the state folder.
    explicit LinkedInMacModel(std::filesystem::path stateDir, QObject* parent = nullptr)
        : QObject(parent), stateDir_(std::move(stateDir)) {}

    const std::filesystem::path& stateDir() const { return stateDir_; }
    // The LinkedIn database the sync host reads; none yet.
    std::shared_ptr<LinkedInHostStore> store() const { return nullptr; }

    bool isOn() const { return on_; }
    void setOn(bool on) {
        if (on == on_) return;
        on_ = on;
        emit isOnChanged();
    }
    // After the phone's people changed: nothing to match without a database.
    void refreshPeople() {}

    const LinkedInSnapshot& snapshot() const { return snapshot_; }
    void setSnapshot(const LinkedInSnapshot& snapshot) {
        if (snapshot == snapshot_) return;
        snapshot_ = snapshot;
        emit snapshotChanged();
    }
    // The connections waiting to be matched to a person or to have their update confirmed.
    const std::vector<LinkedInRow>& matchUpdate() const { return matchUpdate_; }
    void setMatchUpdate(std::vector<LinkedInRow> queue) {
        if (queue == matchUpdate_) return;
        matchUpdate_ = std::move(queue);
        emit matchUpdateChanged();
    }
    // The match-and-update round in progress, over the queue as it was when it opened.
    const std::optional<std::vector<LinkedInRow>>& round() const { return round_; }
    // Opens the round over the whole queue.
    void openMatchUpdateRound() {
        round_ = matchUpdate_;
        emit roundChanged();
    }

    // The import that runs: its step, none when none runs; and its problem line.
    const std::optional<LinkedInImportStep>& step() const { return step_; }
    const std::optional<QString>& problem() const { return problem_; }
    // Imports a LinkedIn export. Without an importer this is the refusal: the problem line,
    // nothing imported.
    void importArchive(const std::filesystem::path& file) {
        lastArchive_ = file;
        setProblem(QString::fromUtf8(LinkedInMacCopy::notAZip));
    }
    // The file the last import was asked for.
    const std::optional<std::filesystem::path>& lastArchive() const { return lastArchive_; }
    void setStep(std::optional<LinkedInImportStep> step) {
        if (step == step_) return;
        step_ = step;
        emit importChanged();
    }
    void setProblem(std::optional<QString> problem) {
        if (problem == problem_) return;
        problem_ = std::move(problem);
        emit importChanged();
    }

    // The connections the page lists, in its order, and the reconnect reasons with how many
    // carry each; none without a database.
    const std::vector<LinkedInRecord>& rows() const { return rows_; }
    const std::vector<std::pair<std::string, std::int64_t>>& reasons() const { return reasons_; }
    // The phone person a confirmed connection stands for; none without people rows.
    std::optional<MacPersonRow> phoneRow(const LinkedInRecord&) const { return std::nullopt; }
    // The connection the reach-out sheet is open for.
    struct ReachOutTarget {
        LinkedInRecord row;
        bool requestOnly = false;
        bool operator==(const ReachOutTarget&) const = default;
    };
    const std::optional<ReachOutTarget>& reachOut() const { return reachOut_; }
    void setReachOut(std::optional<ReachOutTarget> target) {
        if (target == reachOut_) return;
        reachOut_ = std::move(target);
        emit reachOutChanged();
    }
    // Sets the reconnect reason of the connections; nothing to set without a database.
    void reconnect(const std::optional<std::string>&, const std::vector<std::string>&) {}

    // Installed by the app model.
    std::function<MacOrbitModel*()> orbitModel;
    std::function<void()> loadOrbit;
    std::function<bool()> isPaired;

signals:
    void isOnChanged();
    void snapshotChanged();
    void matchUpdateChanged();
    void roundChanged();
    void importChanged();
    void reachOutChanged();

private:
    std::filesystem::path stateDir_;
    bool on_ = false;
    LinkedInSnapshot snapshot_;
    std::vector<LinkedInRow> matchUpdate_;
    std::optional<std::vector<LinkedInRow>> round_;
    std::optional<LinkedInImportStep> step_;
    std::optional<QString> problem_;
    std::optional<std::filesystem::path> lastArchive_;
    std::vector<LinkedInRecord> rows_;
    std::vector<std::pair<std::string, std::int64_t>> reasons_;
    std::optional<ReachOutTarget> reachOut_;
};

}  // namespace plimsy
