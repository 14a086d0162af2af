/*
 * Keeps the choice of optional grid columns in memory and writes each change behind it. Callers
 * pass raw column names, which are turned into enum values before they reach the choice; an
 * unknown name changes nothing. A change is announced first and then saved from a copy, so views
 * never wait for the disk. The state folder has to be set before the first shared() call, which
 * reads it once.
 */
#include "app/orbit/orbit_columns.h"

#include "app/orbit/orbit_saves.h"

#include "signals/grid/mac_tags_copy.h"

namespace plimsy {

namespace {

std::optional<std::filesystem::path>& stateFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

constexpr std::string_view window = MacGridColumnsStore::mainWindow;

}  // namespace

void OrbitColumns::useStateFolder(const std::filesystem::path& folder) {
    stateFolder() = folder;
}

OrbitColumns& OrbitColumns::shared() {
    // Created once and never deleted, so it stays usable while other statics are torn down at
    // exit.
    static OrbitColumns* columns = [] {
        std::optional<MacGridColumnsStore> store;
        if (stateFolder()) store = MacGridColumnsStore::inStateDir(*stateFolder());
        return new OrbitColumns(store);
    }();
    return *columns;
}

// columns_ is loaded through store_, so store_ must stay declared before it in the class.
OrbitColumns::OrbitColumns(std::optional<MacGridColumnsStore> store, QObject* parent)
    : QObject(parent),
      store_(std::move(store)),
      columns_(store_ ? store_->load(window) : MacGridColumns::standard()) {}

QStringList OrbitColumns::drawn(bool showsSignals) const {
    QStringList names;
    for (MacGridColumn column : columns_.drawn(showsSignals).shown()) {
        names.push_back(QString::fromUtf8(MacGridColumnRules::rawValue(column)));
    }
    return names;
}

bool OrbitColumns::shows(const QString& column) const {
    const auto found = MacGridColumnRules::fromRaw(column.toStdString());
    return found && columns_.shows(*found);
}

QString OrbitColumns::title(const QString& column) const {
    const auto found = MacGridColumnRules::fromRaw(column.toStdString());
    return found ? QString::fromStdString(std::string(MacTagsCopy::column(*found))) : QString();
}

QStringList OrbitColumns::allNames() const {
    QStringList names;
    for (MacGridColumn column : MacGridColumnRules::allCases) {
        names.push_back(QString::fromUtf8(MacGridColumnRules::rawValue(column)));
    }
    return names;
}

void OrbitColumns::toggle(const QString& column) {
    if (const auto found = MacGridColumnRules::fromRaw(column.toStdString())) toggle(*found);
}

void OrbitColumns::toggle(MacGridColumn column) {
    columns_.toggle(column);
    Q_EMIT columnsChanged();
    save();
}

void OrbitColumns::showAll() {
    // The signal goes out only on a real change, but the save runs either way.
    if (columns_ != MacGridColumns::all()) {
        columns_ = MacGridColumns::all();
        Q_EMIT columnsChanged();
    }
    save();
}

void OrbitColumns::save() {
    // Store and columns are captured by value: a toggle made before the write runs cannot alter
    // what this one saves.
    if (!store_) return;
    // Written behind the view and grid choices, off the window's thread.
    OrbitSaves::run([store = *store_, columns = columns_] {
        try {
            store.save(columns, window);
        } catch (const std::exception&) {
            // The choice stays in force; the file keeps what it had.
        }
    });
}

}  // namespace plimsy
