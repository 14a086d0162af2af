// The grid's optional columns the user shows or hides, one choice for the application, saved at
// once (off the window's thread, OrbitSaves) in "orbit-columns.json" under the window "main".
// Window thread only.
#pragma once

#include <QObject>
#include <QStringList>

#include <filesystem>
#include <optional>

#include "signals/grid/mac_grid_columns.h"

namespace plimsy {

class OrbitColumns : public QObject {
    Q_OBJECT
    // Every optional column, in display order, by raw value.
    Q_PROPERTY(QStringList all READ allNames CONSTANT)
    Q_PROPERTY(bool allShown READ allShown NOTIFY columnsChanged)

public:
    // The application's one choice, read from its store the first time it is asked for.
    static OrbitColumns& shared();
    // Where shared() keeps its store; set before its first use. Unset: the choice lives in
    // memory only.
    static void useStateFolder(const std::filesystem::path& folder);

    explicit OrbitColumns(std::optional<MacGridColumnsStore> store, QObject* parent = nullptr);

    const MacGridColumns& columns() const { return columns_; }
    // The columns drawn, by raw value in display order: without signals, no Last column.
    Q_INVOKABLE QStringList drawn(bool showsSignals) const;
    Q_INVOKABLE bool shows(const QString& column) const;
    Q_INVOKABLE QString title(const QString& column) const;
    // Shows or hides one column and saves; a failed write keeps the choice.
    Q_INVOKABLE void toggle(const QString& column);
    Q_INVOKABLE void showAll();
    void toggle(MacGridColumn column);

    QStringList allNames() const;
    bool allShown() const { return columns_ == MacGridColumns::all(); }

Q_SIGNALS:
    void columnsChanged();

private:
    void save();

    std::optional<MacGridColumnsStore> store_;
    MacGridColumns columns_;
};

}  // namespace plimsy
