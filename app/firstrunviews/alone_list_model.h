// The people list shown before a phone is paired, as the window draws it: letter bands and person
// rows of the orbit model's A-to-Z list, the count line, the column headers with their sort, and
// which state stands in for the table (loading, nobody, the signals-off line). The search text,
// the sort and the open person live in the orbit model; this model reads and writes them there.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <string>
#include <vector>

#include "app/firstrunviews/alone_list_words.h"
#include "people/base/date.h"
#include "signals/firstrun/mac_alone_list.h"

namespace plimsy {

class MacModel;
class MacOrbitModel;

class MacAloneListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(plimsy::AloneListWords words READ words CONSTANT)
    // The orbit model exists and has read its people.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool readWithSignals READ readWithSignals NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int shown READ shown NOTIFY changed)
    // "1,234 people · A to Z", "5 people · 0 shown"...
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    // Why the last load fell short of Messages or calls (busy, damaged, unreadable, a work folder
    // that can't be written), as the People page says it once paired; empty otherwise.
    Q_PROPERTY(QString readProblem READ readProblem NOTIFY changed)
    // Why the address books could not be read at the last load; empty otherwise.
    Q_PROPERTY(QString contactsProblem READ contactsProblem NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    // "person", "last", "messages" or "calls".
    Q_PROPERTY(QString sortKey READ sortKey NOTIFY changed)
    // Above the table: read without the signals, with people.
    Q_PROPERTY(bool showsSignalsOff READ showsSignalsOff NOTIFY changed)
    // The body instead of the table: "loading", "noAccess", "empty", or "table".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    // What the columns after the person are measured from, by key ("last", "messages", "calls",
    // "crews"), each a list of texts: a header at its widest (a sortable one with its direction),
    // and the widest texts its cells can show (the last-talked wordings at their longest, the
    // rows' largest message and call counts; none for the crews, whose names are cut).
    Q_PROPERTY(QVariantMap widestHeaders READ widestHeaders CONSTANT)
    Q_PROPERTY(QVariantMap widestCells READ widestCells NOTIFY changed)
    // The orbit model whose people the rows are, for their faces; none until it exists.
    Q_PROPERTY(QObject* orbit READ orbitObject NOTIFY changed)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        LetterRole,
        RowIdRole,
        NameRole,
        // The face's letters, and whether the person has a photo to draw in their place.
        InitialsRole,
        HasPhotoRole,
        LastRole,
        MessagesRole,
        CallsRole,
        CrewsRole
    };
    using Clock = std::function<Date()>;

    explicit MacAloneListModel(MacModel* model, QObject* parent = nullptr);

    // The time and zone the last-talked cells are counted in; the clock and the machine's zone
    // unless replaced.
    void setClock(Clock clock);
    void setTimeZone(std::string zone);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AloneListWords words() const;
    bool ready() const;
    bool readWithSignals() const;
    int total() const;
    int shown() const;
    QString countLine() const;
    QString readProblem() const;
    QString contactsProblem() const;
    QString search() const;
    void setSearch(const QString& text);
    QString sortKey() const;
    bool showsSignalsOff() const;
    QString body() const;
    QVariantMap widestHeaders() const;
    QVariantMap widestCells() const;
    QObject* orbitObject() const;

    // A column's header: its name, with the direction on the sorted column.
    Q_INVOKABLE QString header(const QString& key) const;
    // The header as a screen reader says it, the sort direction in words.
    Q_INVOKABLE QString spokenHeader(const QString& key) const;
    // A header press: the active column flips, another starts in its normal direction.
    Q_INVOKABLE void sortBy(const QString& key);
    // Opens the person's card on the page.
    Q_INVOKABLE void open(const QString& rowId);
    // The signals-off line's link: Setup at its permissions row.
    Q_INVOKABLE void openPermissions();
    // A view that draws the list tells when it comes and goes. The rows are taken from the orbit
    // model only while one is there, and kept after it only while they are unchanged: once a
    // phone is paired no view shows them, and every load would otherwise sort everyone on the
    // window's thread for nothing.
    Q_INVOKABLE void viewShown(bool shown);

Q_SIGNALS:
    void changed();
    // The search took rows out or put them back: the table starts again from its top.
    void refiltered();

private:
    void watchOrbit();
    // Takes the orbit model's list again: a reset of every item.
    void rebuild();
    // After a search or sort change: a new search over the same rows and sort only removes and
    // inserts rows, so the view keeps the delegates of the rows that stay; anything else resets.
    void refilter();
    // Moves from items_ to `next` through row removals and insertions; false, changing nothing,
    // when the two lists do not keep their common items in one order.
    bool spliceTo(std::vector<MacAloneItem> next);
    const MacAloneItem& itemAt(std::size_t row) const;
    // Whether items_ is the orbit model's list as it is now.
    bool builtFromNow() const;

    MacModel* model_;  // outlives every window
    int views_ = 0;    // the views drawing the list now
    MacOrbitModel* watched_ = nullptr;
    std::vector<MacAloneItem> items_;
    // What items_ was built from: the orbit model, its rows' token and the sort.
    const MacOrbitModel* builtFrom_ = nullptr;
    std::string builtToken_;
    MacAloneSort builtSort_;
    std::string builtSearch_;
    // While spliceTo runs, the rows are next_'s first nextDone_ items, then items_ from oldDone_.
    std::vector<MacAloneItem> next_;
    bool splicing_ = false;
    std::size_t nextDone_ = 0;
    std::size_t oldDone_ = 0;
    Clock clock_ = [] { return Date::now(); };
    std::string timeZone_;
};

}  // namespace plimsy
