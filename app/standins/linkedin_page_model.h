// Stand-in for the LinkedIn page model until the LinkedIn page arrives: what the app model's
// start-up hands it and asks of it. It has no LinkedIn database yet, so the sync host sends no
// LinkedIn part.
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>

namespace plimsy {

class LinkedInMacStore;
class MacOrbitModel;

class LinkedInMacModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn WRITE setOn NOTIFY isOnChanged)

public:
    // The page's database and table state live in the state folder.
    explicit LinkedInMacModel(std::filesystem::path stateDir, QObject* parent = nullptr)
        : QObject(parent), stateDir_(std::move(stateDir)) {}

    const std::filesystem::path& stateDir() const { return stateDir_; }
    // The LinkedIn database the sync host reads; none yet.
    std::shared_ptr<LinkedInMacStore> store() const { return nullptr; }

    bool isOn() const { return on_; }
    void setOn(bool on) {
        if (on == on_) return;
        on_ = on;
        emit isOnChanged();
    }
    // After the phone's people changed: nothing to match without a database.
    void refreshPeople() {}

    // Installed by the app model.
    std::function<MacOrbitModel*()> orbitModel;
    std::function<void()> loadOrbit;
    std::function<bool()> isPaired;

signals:
    void isOnChanged();

private:
    std::filesystem::path stateDir_;
    bool on_ = false;
};

}  // namespace plimsy
