// What the toolbar and the tags column of the People and Orbit pages show of the page's sort and
// filter: the sort button and its menu, the tag rows and the filter pills; a tag row's click
// writes the filter through the page. A piece of the page's model (its `toolbar`), on the
// window's thread; the page's model tells it when what it shows changes.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

#include "signals/grid/mac_grid_filter.h"
#include "signals/grid/mac_grid_sort.h"
#include "signals/navigation/mac_tag_counts.h"

namespace plimsy {

class OrbitToolbarChoices : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sortButton READ sortButton NOTIFY sortChanged)
    // The menu's entries change only with the keys offered, so an open menu keeps its entries
    // while a choice changes the sort; the tick follows `sortTicked`.
    Q_PROPERTY(QVariantList sortMenu READ sortMenu NOTIFY sortMenuChanged)
    Q_PROPERTY(QString sortTicked READ sortTicked NOTIFY sortChanged)
    Q_PROPERTY(QVariantList tagRows READ tagRows NOTIFY tagRowsChanged)

public:
    struct Needs {
        // The page's filter, sort and tag counts; they outlive the toolbar.
        const MacGridFilter* filter = nullptr;
        const MacGridSort* sort = nullptr;
        const std::vector<MacTagCount>* tagCounts = nullptr;
        // Whether the last load read the message and call signals: the menu offers their keys.
        std::function<bool()> readWithSignals;
        // Writes the page's filter.
        std::function<void(const MacGridFilter&)> setFilter;
    };

    explicit OrbitToolbarChoices(Needs needs, QObject* parent = nullptr);

    QString sortButton() const;
    // {key, title} per key the menu offers.
    QVariantList sortMenu() const;
    // The key of the menu's ticked entry: the sort's key, or "" while the sort is reversed.
    QString sortTicked() const;
    // The tags column: {tag, count, selected}, the All row first (empty tag, no count) when any
    // tag exists.
    QVariantList tagRows() const;
    // A tag row's click: only that tag, or no tag when it was the only one; "" is All.
    Q_INVOKABLE void clickTag(const QString& tag);
    // A filter pill's words and whether its field is in use, by the field's raw value.
    Q_INVOKABLE QString pillText(const QString& field) const;
    Q_INVOKABLE bool fieldInUse(const QString& field) const;
    // The page wrote its filter over `before`.
    void filterWritten(const MacGridFilter& before);

Q_SIGNALS:
    void sortChanged();
    void sortMenuChanged();
    // The tag counts changed, or the tags the filter holds (a search leaves the rows as they were).
    void tagRowsChanged();

private:
    Needs needs_;
};

}  // namespace plimsy
