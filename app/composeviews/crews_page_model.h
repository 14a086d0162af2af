// What the Crews page draws: the crews from the phone (read from the sync host's mirror off
// this thread, again after each sync and each names read; only the newest read lands), the
// Messages group chats with their stars, which rows are open, and the empty states.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/main_thread_relay.h"
#include "app/core/worker_pool.h"
#include "people/base/date.h"
#include "signals/synchost/mac_plimsy_crews.h"

namespace plimsy {

class GroupActions;
class MacModel;

class CrewsPageModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/compose/group_actions.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(plimsy::GroupActions* actions READ actions CONSTANT)
    Q_PROPERTY(QStringList explainer READ explainer CONSTANT)
    Q_PROPERTY(QVariantList crews READ crews NOTIFY crewsChanged)
    // Without crews: "alone" (the phone-only line), else the empty line to show.
    Q_PROPERTY(bool alone READ alone NOTIFY crewsChanged)
    Q_PROPERTY(QString crewsEmptyLine READ crewsEmptyLine NOTIFY crewsChanged)
    Q_PROPERTY(bool threadsScanned READ threadsScanned NOTIFY chatsChanged)
    Q_PROPERTY(QVariantList chats READ chats NOTIFY chatsChanged)
    Q_PROPERTY(QString chatsFoot READ chatsFoot NOTIFY chatsChanged)
    Q_PROPERTY(bool canFind READ canFind NOTIFY chatsChanged)
    Q_PROPERTY(QString findLine READ findLine NOTIFY chatsChanged)

public:
    // Reads the crews for the names; runs off this thread.
    using CrewsReader = std::function<std::vector<MacPlimsyCrew>(const MacLocalNames&)>;

    // `reader` empty: the sync host's, when there is a sync controller.
    CrewsPageModel(MacModel* model, GroupActions* actions, CrewsReader reader = {},
                   QObject* parent = nullptr);
    ~CrewsPageModel() override;

    GroupActions* actions() const { return actions_; }
    QStringList explainer() const;
    QVariantList crews() const;
    bool alone() const;
    QString crewsEmptyLine() const;
    bool threadsScanned() const;
    QVariantList chats() const;
    QString chatsFoot() const;
    bool canFind() const;
    QString findLine() const;

    const std::vector<MacPlimsyCrew>& crewList() const { return crews_; }
    // Reads started so far (tests).
    int reads() const { return static_cast<int>(generation_); }

    // The page came on screen: every row closed, the chats re-sorted, the scan or the names
    // read when they are due, and the crews read again. Chats that did not change are kept.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void toggleCrew(const QString& id);
    Q_INVOKABLE void toggleChat(const QString& chatID);
    Q_INVOKABLE void toggleStar(const QString& chatID);
    Q_INVOKABLE void find();
    // Reads the crews again now; only the newest read is applied.
    void reload();
    // Waits for the reads started so far (tests).
    void waitForReads() { readers_.waitForDone(); }

Q_SIGNALS:
    void crewsChanged();
    void chatsChanged();

private:
    struct Key {
        std::optional<Date> synced;
        std::size_t names = 0;
        bool operator==(const Key&) const = default;
    };
    Key key() const;
    void keyMayHaveChanged();
    // The chats are built again when next read, and the change is told.
    void chatsHaveChanged();
    // Whether the chats kept were built on an earlier day than today.
    bool builtBeforeToday() const;

    MacModel* model_;
    GroupActions* actions_;
    CrewsReader reader_;
    std::vector<MacPlimsyCrew> crews_;
    QSet<QString> openCrews_;
    QSet<qint64> openChats_;
    // The chats as last built, until chatsChanged: the view reads the list once per element.
    mutable std::optional<QVariantList> chats_;
    // The day they were built on: their lines say "today" or a weekday from it.
    mutable std::optional<CivilDate> chatsDay_;
    std::optional<Key> lastKey_;
    std::uint64_t generation_ = 0;  // the newest read; older results are dropped
    std::shared_ptr<MainThreadRelay> relay_ = std::make_shared<MainThreadRelay>(this);
    WorkerPool readers_;
};

}  // namespace plimsy
