/*
 * Turns the compose index and the composer's query into a flat list of rows. A refilter either
 * holds on to the whole index or fills found_ with a selection, so at most one of the two has
 * content, and the other methods read whichever is in use through shown(). What a row is comes
 * from its target; whether it is open, added, own or together is asked of the composer at the
 * moment of reading. Nothing of the draft is kept here, so a change there needs only dataChanged.
 */
#include "app/composeviews/compose_targets_model.h"

#include "app/compose/compose_model.h"
#include "app/core/qt_name.h"
#include "app/model/mac_model.h"
#include "signals/compose/compose_sources.h"

#include <utility>

namespace plimsy {

ComposeTargetsModel::ComposeTargetsModel(MacModel* model, ComposeModel* composer, QObject* parent)
    : QAbstractListModel(parent), model_(model), composer_(composer) {
    connect(model_, &MacModel::composeIndexChanged, this, &ComposeTargetsModel::refilter);
    connect(composer_, &ComposeModel::queryChanged, this, &ComposeTargetsModel::refilter);
    // Session and pick changes alter what the rows say, not which rows there are, so no reset is
    // needed. No roles are named, which tells the view that all of them may differ. An empty list
    // is passed over because index(0) would be invalid.
    auto restate = [this] {
        if (!shown().empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    };
    connect(composer_, &ComposeModel::sessionChanged, this, restate);
    connect(composer_, &ComposeModel::pickOpenChanged, this, restate);
    // The signals tell only of later changes; this call fills the list from what the model already
    // holds.
    refilter();
}

void ComposeTargetsModel::refilter() {
    beginResetModel();
    // The index let go here is still the Composer's or on its way to the pool, which frees it.
    whole_.reset();
    found_.clear();
    if (const auto& index = model_->composeIndex()) {
        const std::string query = composer_->query().toStdString();
        if (MacComposeSources::keepsEvery(query)) {
            // Sharing the pointer keeps these targets alive even after the model has moved on to a
            // newer index.
            whole_ = index;
        } else {
            // The filter keeps the index's order; the sections come in their fixed order.
            // Each kept target is in one section: moved, not copied again.
            auto kept = MacComposeSources::filter(index->targets(), query);
            found_.reserve(kept.size());
            // One pass per section: kept targets in sections B, A, B come out as A, B, B when A is
            // the earlier section. Later passes still read the section of targets already moved
            // out, so a move must leave that field as it was.
            for (const auto section : allComposeSections)
                for (auto& target : kept)
                    if (target.section == section) found_.push_back(std::move(target));
        }
    }
    endResetModel();
}

int ComposeTargetsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown().size());
}

QVariant ComposeTargetsModel::data(const QModelIndex& index, int role) const {
    // Past this check the row is in range, so the subscript below needs no test of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const MacComposeTarget& target = shown()[static_cast<std::size_t>(index.row())];
    const auto& draft = composer_->draft();
    // Guards each people.front() below: a person target with no people answers false, or an empty
    // name.
    const bool hasPerson = target.kind.isPerson && !target.people.empty();
    switch (role) {
        case TargetIDRole:
            return QString::fromStdString(target.id());
        case TitleRole:
            return QtText::drawnName(target.title);
        case LineRole:
            return QString::fromStdString(target.line);
        case SectionRole: {
            const auto name = title(target.section);
            return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        case OpenableRole:
            return target.memberSource().has_value();
        case PersonRole:
            return hasPerson;
        case OpenRole:
            return composer_->pickOpen().contains(QString::fromStdString(target.id()));
        case AddedRole:
            return draft.isAdded(target);
        case CanAddRole:
            return target.canAdd();
        case OwnRole:
            return hasPerson && draft.hasOwn(target.people.front());
        case TogetherRole:
            return hasPerson && draft.inTogether(target.people.front());
        case PersonNameRole:
            return hasPerson ? QtText::drawnName(target.people.front().name) : QString();
        default:
            return {};
    }
}

QString ComposeTargetsModel::firstFound() const {
    if (shown().empty()) return {};
    const QModelIndex first = index(0);
    // Read through data(), so the spoken words match the row's own.
    return data(first, SectionRole).toString() + QStringLiteral(" \u00B7 ") +
           data(first, TitleRole).toString();
}

int ComposeTargetsModel::rowOf(const QString& targetID) const {
    const std::string id = targetID.toStdString();
    const auto& targets = shown();
    // The first match wins, and the row number holds only until the next reset.
    for (std::size_t row = 0; row < targets.size(); ++row)
        if (targets[row].id() == id) return static_cast<int>(row);
    return -1;
}

QHash<int, QByteArray> ComposeTargetsModel::roleNames() const {
    return {{TargetIDRole, "targetId"}, {TitleRole, "title"},       {LineRole, "line"},
            {SectionRole, "section"},   {OpenableRole, "openable"}, {PersonRole, "person"},
            {OpenRole, "open"},         {AddedRole, "added"},       {CanAddRole, "canAdd"},
            {OwnRole, "own"},           {TogetherRole, "together"}, {PersonNameRole, "personName"}};
}

}  // namespace plimsy
