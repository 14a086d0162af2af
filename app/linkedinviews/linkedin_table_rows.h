// The rows of the LinkedIn table as a list model: one entry per listed connection, its cells'
// words made when a delegate asks for them, so 30,000 rows cost only what is on screen. A new
// list changes the rows in place; ticks, the open strip and the phone people only refresh
// their roles. The rows serve the list the view was last told of. While held (the table is kept
// out of the window as another page shows) they take in no change: the view is told once, as
// the hold ends, and only if anything changed meanwhile.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>

#include <memory>
#include <string>
#include <unordered_map>

namespace plimsy {

class LinkedInMacModel;
struct LinkedInList;
struct LinkedInListRow;

class LinkedInTableRows : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        idRole = Qt::UserRole + 1,
        nameRole,
        companyTitleRole,
        markKindRole,  // "boxBlue", "boxGrey" or "noPhone"
        profileGreyRole,
        phoneStateRole,  // "confirmed", "toConfirm" or "notInPhone"
        phoneNameRole,
        phoneLineRole,
        phoneAutoRole,
        updateStatusRole,  // "", "sent", "applied" or "undone"
        updateStatusTextRole,
        cardsTitleRole,  // empty without other cards
        cardsRole,       // names: the matched card first
        placeRole,
        placeFormRole,   // "placed" (kept on the record), "placedOnPhone" or ""
        placeColorRole,  // the first place's Type colour
        knownRole,
        pillsRole,
        pillsSpokenRole,  // the pills as a screen reader says them, in the same order
        reasonRole,       // empty without one
        lastRole,
        tickedRole,
        stripOpenRole,
        toConfirmRole,
    };

    explicit LinkedInTableRows(LinkedInMacModel* model, QObject* parent = nullptr);
    ~LinkedInTableRows() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }
    bool held() const { return held_; }
    void setHeld(bool held);

    // The listed row with this id; null when it is not listed.
    const LinkedInListRow* find(const std::string& id) const;
    int indexOf(const std::string& id) const;
    // The listed row's Actions menu, [{item, title, enabled}]; empty when it is not listed. Made
    // when the menu opens rather than for each row shown: as a role it was made again, and
    // handed to the row as a script list, every time a scrolled row was shown for another
    // connection, which made the script engine's collector stop frames during a scroll.
    QVariantList actionsOf(const std::string& id) const;

Q_SIGNALS:
    void countChanged();

private:
    void reset();
    void refresh(const QList<int>& roles);

    const LinkedInList& shown() const { return *shown_; }

    LinkedInMacModel* model_ = nullptr;  // outlives the views
    std::shared_ptr<const LinkedInList> shown_;
    int count_ = 0;
    bool held_ = false;
    bool listWaits_ = false;  // a new list came while held
    bool rolesWait_ = false;  // a role changed while held
    mutable std::unordered_map<std::string, int> positions_;
    mutable bool positionsMade_ = false;
};

}  // namespace plimsy
