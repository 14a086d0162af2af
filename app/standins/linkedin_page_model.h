// Stand-in for the LinkedIn page model until the LinkedIn page arrives: what the app model's
// start-up hands it and asks of it. It has no LinkedIn database yet, so the sync host sends no
// LinkedIn part.
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "people/linkedin/linkedin_records.h"

namespace plimsy {

class LinkedInHostStore;
class MacOrbitModel;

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

    // Installed by the app model.
    std::function<MacOrbitModel*()> orbitModel;
    std::function<void()> loadOrbit;
    std::function<bool()> isPaired;

signals:
    void isOnChanged();
    void snapshotChanged();
    void matchUpdateChanged();
    void roundChanged();

private:
    std::filesystem::path stateDir_;
    bool on_ = false;
    LinkedInSnapshot snapshot_;
    std::vector<LinkedInRow> matchUpdate_;
    std::optional<std::vector<LinkedInRow>> round_;
};

}  // namespace plimsy
