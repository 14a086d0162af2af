/*
 * Keeps the state behind the crews page and tells the view when to read it again. Crews come from
 * background reads: appear() starts one and records a key, and later sync or name signals start
 * another only when that key has changed. A finished read comes back through relay_, replaces
 * crews_ and emits crewsChanged. Chats need no background read here; they are built from the
 * model's thread list when first asked for and kept until chatsHaveChanged() drops them. The open
 * rows live in two sets beside the data, so they outlast a new read.
 */
#include "app/composeviews/crews_page_model.h"
#include "app/core/qt_name.h"

#include <QTimeZone>
#include <QVariantMap>

#include "app/compose/group_actions.h"
#include "app/core/background_queue.h"
#include "app/model/mac_model.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/compose/compose_copy.h"
#include "signals/grid/mac_tags_copy.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_shell_copy.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

CrewsPageModel::CrewsPageModel(MacModel* model, GroupActions* actions, CrewsReader reader, QObject* parent)
    : QObject(parent), model_(model), actions_(actions), reader_(std::move(reader)) {
    // With two threads a newer read can start while an older one is still busy. They may then end
    // in either order, which the generation count in reload() allows for.
    readers_.setMaxThreadCount(2);
    // These four signals cover values that the chat properties are built from: the thread list,
    // the disk access, the prepared flag and the names.
    for (auto changed : {&MacModel::threadListChanged, &MacModel::fdaChanged, &MacModel::preparedChanged,
                         &MacModel::localNamesChanged})
        connect(model_, changed, this, &CrewsPageModel::chatsHaveChanged);
    connect(model_, &MacModel::localNamesChanged, this, &CrewsPageModel::keyMayHaveChanged);
    // alone() depends on the first screen and crewsEmptyLine() on the sync status, and both
    // properties are announced by crewsChanged. It is therefore emitted even when the crews
    // themselves are the same.
    connect(model_, &MacModel::firstChanged, this, &CrewsPageModel::crewsChanged);
    if (auto* sync = model_->sync()) {
        connect(sync, &MacSync::statusChanged, this, &CrewsPageModel::keyMayHaveChanged);
        connect(sync, &MacSync::statusChanged, this, &CrewsPageModel::crewsChanged);
    }
}

CrewsPageModel::~CrewsPageModel() {
    // Detaching comes before waiting, because the landing step uses this object: a read that ends
    // during the wait must not deliver to a page being destroyed.
    relay_->detach();
    readers_.waitForDone();
}

QStringList CrewsPageModel::explainer() const {
    QStringList lines;
    for (const auto& line : MacShellCopy::crewsExplainer()) lines << QtText::of(line);
    return lines;
}

QVariantList CrewsPageModel::crews() const {
    QVariantList list;
    for (const auto& crew : crews_) {
        QStringList names;
        for (const auto& name : crew.names) names << QtText::drawnName(name);
        // The prefix keeps a crew and a chat with the same id apart: id 7 gives "crew:7" here and
        // "chat:7" in chats().
        list.append(QVariantMap{
            {"id", QtText::of(crew.id)},
            {"key", QStringLiteral("crew:") + QtText::of(crew.id)},
            {"name", QtText::drawnName(crew.name)},
            {"peopleLine", QtText::of(MacComposeCopy::people(crew.people))},
            {"names", names},
            {"namesLeft",
             crew.unnamed >= 1 ? QtText::of(MacTagsCopy::notOnThisMac(crew.unnamed)) : QString()},
            {"open", openCrews_.contains(QtText::of(crew.id))},
        });
    }
    return list;
}

bool CrewsPageModel::alone() const {
    return model_->firstScreen() == MacFirstScreen::alone;
}

QString CrewsPageModel::crewsEmptyLine() const {
    if (auto* sync = model_->sync();
        sync && sync->status().macPlacing == MacPlacingAvailability::phoneNeedsUpdate)
        return QtText::of(MacTagsCopy::crewsNeedUpdate);
    return QtText::of(MacTagsCopy::crewsEmpty);
}

bool CrewsPageModel::threadsScanned() const {
    return model_->threadsScanned();
}

QVariantList CrewsPageModel::chats() const {
    if (chats_) return *chats_;
    // The list is filled in place inside the cache, so the next call returns it without walking
    // the threads again.
    QVariantList& list = chats_.emplace();
    const MacLocalNames& names = model_->localNames();
    // One moment and one zone serve the whole list, so its rows agree on what today is, and
    // chatsDay_ records that same day for builtBeforeToday().
    const Date now = Date::now();
    const std::string zone = QTimeZone::systemTimeZoneId().toStdString();
    chatsDay_ = civilInZone(now, zone).date;
    for (const auto& thread : model_->threadList().shown) {
        const auto members = names.members(thread);
        QStringList memberNames;
        for (const auto& name : members.names) memberNames << QtText::drawnName(name);
        // A chat is named by its own non-empty name or by at least one member whose name is known.
        // An empty name with only unknown members does not count.
        const bool named = (thread.name && !thread.name->empty()) || !members.names.empty();
        std::optional<Date> lastAt;
        if (thread.lastAt) lastAt = thread.lastAt->date();
        const bool pinned = model_->threadList().pins.count(thread.chatRowID) > 0;
        list.append(QVariantMap{
            {"id", QString::number(thread.chatRowID)},
            {"key", QStringLiteral("chat:") + QString::number(thread.chatRowID)},
            {"title", QtText::drawnName(names.title(thread))},
            {"named", named},
            {"line", QtText::of(MacShellCopy::groupChatLine(static_cast<std::int64_t>(thread.members.size()),
                                                            lastAt, now, zone))},
            {"activity", QtText::of(MacCopy::threadActivity(thread.msgs90d))},
            {"names", memberNames},
            {"namesLeft",
             members.unknown >= 1 ? QtText::of(MacCopy::notInYourContacts(members.unknown)) : QString()},
            {"pinned", pinned},
            {"open", openChats_.contains(thread.chatRowID)},
        });
    }
    return list;
}

QString CrewsPageModel::chatsFoot() const {
    // The line is built back to front, each later case going before what is there. With both cases
    // true it reads: the failed save, the changed pins, then the phone line.
    QString line = QtText::of(std::string(MacShellCopy::crewOnPhone));
    if (model_->hasPrepared())
        line = QtText::of(std::string(MacCopy::threadsPinsChanged)) + QLatin1Char(' ') + line;
    // A star that could not be saved is said first, under the list whose star went back.
    if (model_->starNotSaved())
        line = QtText::of(SaveFailureCopy::notSaved(MacPeopleCopy::couldNotSave, model_->starFailure())) +
               QLatin1Char(' ') + line;
    return line;
}

bool CrewsPageModel::canFind() const {
    return model_->fda() == FullDiskAccess::State::granted;
}

QString CrewsPageModel::findLine() const {
    switch (model_->fda()) {
        case FullDiskAccess::State::granted:
            return {};
        case FullDiskAccess::State::missing:
            return QStringLiteral("Allow Full Disk Access");
        case FullDiskAccess::State::nothingToRead:
            return QStringLiteral("Nothing to read on this Mac");
    }
    return {};
}

void CrewsPageModel::appear() {
    const bool chatsWereOpen = !openChats_.isEmpty();
    openCrews_.clear();
    openChats_.clear();
    model_->enterThreads();
    if (!model_->threadsScanned() && model_->fda() == FullDiskAccess::State::granted)
        model_->scanGroupThreads();
    // Contact names are asked for only once the threads are scanned, and only while none are held.
    if (model_->threadsScanned() && model_->localNames().byHandle.empty()) model_->loadContactNames();
    // Recorded before the read starts, so a later signal with the same sync time and number of
    // names does not start a second read.
    lastKey_ = key();
    reload();
    // Shows the rows closed at once; the read just started sends its own signal when it lands.
    Q_EMIT crewsChanged();
    // Every other change of the chats has told the page already: they are built again only to
    // close a row, or for the lines' "today" and weekdays once the day has turned.
    if (chatsWereOpen || builtBeforeToday()) chatsHaveChanged();
}

bool CrewsPageModel::builtBeforeToday() const {
    // With no list kept there is nothing out of date, as the next read builds it for today. The
    // days are compared for difference, not order, so a clock set back counts too.
    if (!chats_ || !chatsDay_) return false;
    return *chatsDay_ != civilInZone(Date::now(), QTimeZone::systemTimeZoneId().toStdString()).date;
}

void CrewsPageModel::toggleCrew(const QString& id) {
    // remove() tells whether the id was there: an open row is closed by it, and a closed one goes
    // on to be inserted.
    if (!openCrews_.remove(id)) openCrews_.insert(id);
    Q_EMIT crewsChanged();
}

void CrewsPageModel::toggleChat(const QString& chatID) {
    const qint64 id = chatID.toLongLong();
    if (!openChats_.remove(id)) openChats_.insert(id);
    chatsHaveChanged();
}

void CrewsPageModel::chatsHaveChanged() {
    // Let go before the change is told: the view's bindings are woken by the signal ahead of any
    // connection of this object's own, and read the chats as they wake.
    chats_.reset();
    Q_EMIT chatsChanged();
}

void CrewsPageModel::toggleStar(const QString& chatID) {
    const qint64 id = chatID.toLongLong();
    for (const auto& thread : model_->threadList().shown)
        if (thread.chatRowID == id) {
            // Returning at once means the list being walked is not touched again after the pin has
            // changed. An id that is not in the list does nothing.
            model_->togglePin(thread);
            return;
        }
}

void CrewsPageModel::find() {
    if (canFind()) model_->scanGroupThreads();
}

// Sums up what a crew read depends on: the last sync and how many handles have names. Going from 0
// to 250 names makes a new key; a status signal with the same sync time does not.
CrewsPageModel::Key CrewsPageModel::key() const {
    Key key;
    if (auto* sync = model_->sync()) key.synced = sync->status().lastSyncAt;
    key.names = model_->localNames().byHandle.size();
    return key;
}

void CrewsPageModel::keyMayHaveChanged() {
    // Only while the page has shown: the key is kept from its first appearance on.
    if (!lastKey_ || *lastKey_ == key()) return;
    lastKey_ = key();
    reload();
}

void CrewsPageModel::reload() {
    CrewsReader reader = reader_;
    if (!reader) {
        auto* sync = model_->sync();
        if (!sync || !sync->host()) {
            // Counted up here as well, though no read starts: one still under way becomes outdated
            // and cannot bring crews back after they are cleared.
            ++generation_;
            if (!crews_.empty()) {
                crews_.clear();
                Q_EMIT crewsChanged();
            }
            return;
        }
        reader = [host = sync->host()](const MacLocalNames& names) { return host->plimsyCrews(names); };
    }
    // The number is taken at the start and compared on landing. If read 5 starts while read 4 is
    // running, 4 finds generation_ at 5 and is dropped, whichever ends first.
    const std::uint64_t generation = ++generation_;
    const bool namesWereEmpty = model_->localNames().byHandle.empty();
    using Crews = std::vector<MacPlimsyCrew>;
    // The worker gets its own copies of the reader and the names, so it does not touch the model
    // from another thread. Only the landing step uses this object.
    BackgroundQueue::runOnPool<Crews>(
        readers_, relay_, [reader, names = model_->localNames()] { return reader(names); },
        [this, generation, namesWereEmpty](Crews crews) {
            if (generation != generation_) return;  // a newer read was started meanwhile
            crews_ = std::move(crews);
            Q_EMIT crewsChanged();
            // Crews read while no names were held are worth a names read. When names arrive the
            // key changes and the crews are read again, this time with namesWereEmpty false, so
            // the cycle ends.
            if (!crews_.empty() && namesWereEmpty && model_->fda() == FullDiskAccess::State::granted)
                model_->loadContactNames();
        });
}

}  // namespace plimsy
