/*
 * Lists the members of one group, chosen by key, with the state of the buttons beside each. The
 * setters may come in any order: each one that changes something reloads from whatever is set so
 * far and then emits sourceChanged, so listeners find the new rows in place. Members come from the
 * compose index, while the button states are read from the composer's draft whenever a row is
 * asked for. The toggles edit that draft and leave the rows alone; the composer's session signal
 * then has them drawn again.
 */
#include "app/composeviews/group_members_model.h"

#include "app/compose/compose_model.h"
#include "app/compose/group_actions.h"
#include "app/core/qt_name.h"
#include "app/model/mac_model.h"
#include "signals/compose/compose_copy.h"

namespace plimsy {

GroupMembersModel::GroupMembersModel(QObject* parent) : QAbstractListModel(parent) {}

GroupActions* GroupMembersModel::actions() const {
    return actions_.data();
}

void GroupMembersModel::setActions(GroupActions* actions) {
    if (actions == actions_) return;
    if (actions_) disconnect(actions_, nullptr, this, nullptr);
    actions_ = actions;
    if (actions_) {
        // A new index can change who the members are, so the rows are rebuilt. A session change
        // touches only the button states, so the rows stay and are restated.
        connect(actions_->model(), &MacModel::composeIndexChanged, this, &GroupMembersModel::reload);
        connect(actions_->composer(), &ComposeModel::sessionChanged, this, &GroupMembersModel::restate);
    }
    reload();
    Q_EMIT sourceChanged();
}

void GroupMembersModel::setKey(const QString& key) {
    if (key == key_) return;
    key_ = key;
    reload();
    Q_EMIT sourceChanged();
}

void GroupMembersModel::setNames(const QStringList& names) {
    if (names == names_) return;
    names_ = names;
    reload();
    Q_EMIT sourceChanged();
}

void GroupMembersModel::setNamesLeft(const QString& line) {
    if (line == namesLeft_) return;
    namesLeft_ = line;
    reload();
    Q_EMIT sourceChanged();
}

void GroupMembersModel::reload() {
    beginResetModel();
    people_.clear();
    extraLine_.clear();
    // Stays empty when there are no actions, the key names no source, there is no index yet, or
    // the index does not know the group. All of these end in the same fallback below.
    std::optional<MacGroupMembers> members;
    if (actions_) {
        const auto source = GroupActions::sourceFromKey(key_);
        const auto& index = actions_->model()->composeIndex();
        if (source && index) members = index->members(*source);
    }
    // Known members bring their own line for those without a name, and namesLeft_ is then ignored
    // even if they have no such line. Only with no people to list does namesLeft_ take its place.
    if (members && !members->people.empty()) {
        people_ = members->people;
        if (auto line = members->unnamedLine()) extraLine_ = QString::fromStdString(*line);
    } else {
        extraLine_ = namesLeft_;
    }
    endResetModel();
    Q_EMIT membersChanged();
}

void GroupMembersModel::restate() {
    // With no rows, index(0) would be invalid and there is nothing to redraw.
    if (!people_.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int GroupMembersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(people_.size());
}

QVariant GroupMembersModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const MacComposePerson& person = people_[static_cast<std::size_t>(index.row())];
    // Worked out on each read, so a row cannot show an outdated draft. Without actions there is no
    // draft, and the row gets a default state.
    const MacMemberTray::State state =
        actions_ ? actions_->composer()->draft().memberTray().state(person) : MacMemberTray::State{};
    switch (role) {
        case NameRole:
            return QtText::drawnName(person.name);
        case HasAddressRole:
            return person.address.has_value();
        case OwnRole:
            return state.own;
        case TogetherRole:
            return state.together;
        case ShowsAddedRole:
            return state.showsAdded();
        case ShowsJustRole:
            return state.showsJust();
        case ShowsTogetherRole:
            return state.showsTogether();
        case JustLabelRole:
            // The three labels use the drawn form of the name, as NameRole does, so what is read
            // aloud fits what is seen.
            return QString::fromStdString(MacComposeCopy::addJust(DrawnName::of(person.name)));
        case TogetherLabelRole:
            return QString::fromStdString(MacComposeCopy::addTogether(DrawnName::of(person.name)));
        case RemoveLabelRole:
            return QString::fromStdString(MacComposeCopy::removeName(DrawnName::of(person.name)));
        default:
            return {};
    }
}

QHash<int, QByteArray> GroupMembersModel::roleNames() const {
    return {{NameRole, "name"},
            {HasAddressRole, "hasAddress"},
            {OwnRole, "own"},
            {TogetherRole, "together"},
            {ShowsAddedRole, "showsAdded"},
            {ShowsJustRole, "showsJust"},
            {ShowsTogetherRole, "showsTogether"},
            {JustLabelRole, "justLabel"},
            {TogetherLabelRole, "togetherLabel"},
            {RemoveLabelRole, "removeLabel"}};
}

void GroupMembersModel::toggleOwn(int row) {
    // Rows come from the view as plain numbers and may be out of date, so a row outside the list
    // is ignored, as is any call without actions.
    if (!actions_ || row < 0 || row >= rowCount()) return;
    // A copy, not a reference: should the edit cause a reload, people_ is cleared while the person
    // is still in use. The lambdas borrow this copy, so they must run before the method returns.
    const MacComposePerson person = people_[static_cast<std::size_t>(row)];
    ComposeModel::instantAct({"compose.own", person.id}, [&] {
        actions_->composer()->editDraft([&person](MacComposeDraft& draft) { draft.toggleOwn(person); });
    });
}

void GroupMembersModel::toggleTogether(int row) {
    if (!actions_ || row < 0 || row >= rowCount()) return;
    const MacComposePerson person = people_[static_cast<std::size_t>(row)];
    ComposeModel::instantAct({"compose.together", person.id}, [&] {
        actions_->composer()->editDraft([&person](MacComposeDraft& draft) { draft.toggleTogether(person); });
    });
}

void GroupMembersModel::removeFromGroups(int row) {
    if (!actions_ || row < 0 || row >= rowCount()) return;
    // Removal goes by id alone, so only the id is copied, for the same reason as the person in the
    // toggles above.
    const std::string id = people_[static_cast<std::size_t>(row)].id;
    ComposeModel::instantAct({"compose.removeMember", id}, [&] {
        actions_->composer()->editDraft([&id](MacComposeDraft& draft) { draft.removeFromGroups(id); });
    });
}

}  // namespace plimsy
