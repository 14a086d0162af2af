// The members listed under an open crew or group chat, on the Composer page and the Crews page:
// the people the Composer index names for the group, each with where the person stands in the
// window's draft, and the line for those it cannot name. Without the window's group actions,
// or when the index names nobody, the names the page passed are listed instead.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

#include <vector>

#include "signals/compose/compose_target.h"

namespace plimsy {

class GroupActions;

class GroupMembersModel : public QAbstractListModel {
    Q_OBJECT
    Q_MOC_INCLUDE("app/compose/group_actions.h")
    QML_ELEMENT
    /// The window's group actions; none: only `names` are listed.
    Q_PROPERTY(plimsy::GroupActions* actions READ actions WRITE setActions NOTIFY sourceChanged)
    /// The group: "crew:" and its id or "chat:" and its row id.
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY sourceChanged)
    /// The names to list when the index names nobody, and the line under them.
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY sourceChanged)
    Q_PROPERTY(QString namesLeft READ namesLeft WRITE setNamesLeft NOTIFY sourceChanged)
    /// The index names members: rows, not names.
    Q_PROPERTY(bool listsPeople READ listsPeople NOTIFY membersChanged)
    /// The line under the list; empty for none.
    Q_PROPERTY(QString extraLine READ extraLine NOTIFY membersChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        HasAddressRole,
        OwnRole,
        TogetherRole,
        ShowsAddedRole,
        ShowsJustRole,
        ShowsTogetherRole,
        JustLabelRole,
        TogetherLabelRole,
        RemoveLabelRole
    };

    explicit GroupMembersModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    GroupActions* actions() const;
    void setActions(GroupActions* actions);
    QString key() const { return key_; }
    void setKey(const QString& key);
    QStringList names() const { return names_; }
    void setNames(const QStringList& names);
    QString namesLeft() const { return namesLeft_; }
    void setNamesLeft(const QString& line);
    bool listsPeople() const { return !people_.empty(); }
    QString extraLine() const { return extraLine_; }

    // The member's three draft changes, on the window's draft; nothing without group actions.
    Q_INVOKABLE void toggleOwn(int row);
    Q_INVOKABLE void toggleTogether(int row);
    Q_INVOKABLE void removeFromGroups(int row);

Q_SIGNALS:
    void sourceChanged();
    void membersChanged();

private:
    void reload();
    void restate();

    QPointer<GroupActions> actions_;
    QString key_;
    QStringList names_;
    QString namesLeft_;
    std::vector<MacComposePerson> people_;
    QString extraLine_;
};

}  // namespace plimsy
