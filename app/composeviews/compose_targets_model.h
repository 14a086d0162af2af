// The Composer's target list: the Composer index's targets that the search keeps, in section
// order (crews, tags, group chats, people), one row each, with what the row's buttons show.
// Reset when the index or the search changes; the buttons' states follow the draft. Without a
// search the rows are the index's own targets, which it lists in section order: a new index
// (each time the people land) costs the window's thread no copy of thousands of targets.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include <memory>
#include <vector>

#include "signals/compose/compose_index.h"
#include "signals/compose/compose_target.h"

namespace plimsy {

class ComposeModel;
class MacModel;

class ComposeTargetsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Composer page")

public:
    enum Role {
        TargetIDRole = Qt::UserRole + 1,
        TitleRole,
        LineRole,
        SectionRole,   // the section's title
        OpenableRole,  // a crew or group chat: its members can be listed
        PersonRole,    // a person target with people: the two round buttons
        OpenRole,      // its member list is open
        AddedRole,     // the draft holds it (the add chip)
        CanAddRole,
        OwnRole,        // the first person has a message of their own
        TogetherRole,   // the first person is in the together message
        PersonNameRole  // the first person's name
    };

    ComposeTargetsModel(MacModel* model, ComposeModel* composer, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<MacComposeTarget>& shown() const { return whole_ ? whole_->targets() : found_; }
    // The first row as a screen reader is told it (its section's title and its own), or empty.
    Q_INVOKABLE QString firstFound() const;
    // The row of the target with this id, or -1 when the list no longer has it.
    Q_INVOKABLE int rowOf(const QString& targetID) const;

private:
    void refilter();

    MacModel* model_;
    ComposeModel* composer_;
    // The index whose every target is shown (no search), or null.
    std::shared_ptr<const MacComposeIndex> whole_;
    // The targets a search keeps, in section order.
    std::vector<MacComposeTarget> found_;
};

}  // namespace plimsy
