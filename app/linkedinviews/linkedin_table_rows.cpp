#include "app/linkedinviews/linkedin_table_rows.h"

#include <QVariantList>
#include <QVariantMap>

#include "app/linkedin-page/linkedin_mac_model.h"
// The logic headers name things "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"
#pragma pop_macro("signals")
// A table column is named "signals", which Qt's keyword macro would rewrite; this file uses Q_SIGNALS.
#undef signals

namespace plimsy {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString actionTitle(LinkedInActionItem item) {
    namespace Copy = LinkedInMacCopy;
    switch (item) {
    case LinkedInActionItem::place: return qs(Copy::place);
    case LinkedInActionItem::addType: return qs(Copy::addType);
    case LinkedInActionItem::reconnect: return qs(Copy::addReconnect);
    case LinkedInActionItem::reachOut: return qs(Copy::reachOut);
    case LinkedInActionItem::call: return qs(Copy::call);
    case LinkedInActionItem::message: return qs(Copy::message);
    case LinkedInActionItem::addToContacts: return qs(Copy::addToContacts);
    case LinkedInActionItem::linkToContact: return qs(Copy::linkToAContact);
    case LinkedInActionItem::unlink: return qs(Copy::unlink);
    case LinkedInActionItem::archive: return qs(Copy::archive);
    case LinkedInActionItem::openOnLinkedIn: return qs(Copy::openOnLinkedIn);
    case LinkedInActionItem::undoAuto: return qs(Copy::undoAuto);
    }
    return {};
}

QString phoneState(LinkedInInPhone state) {
    switch (state) {
    case LinkedInInPhone::confirmed: return QStringLiteral("confirmed");
    case LinkedInInPhone::toConfirm: return QStringLiteral("toConfirm");
    case LinkedInInPhone::notInPhone: return QStringLiteral("notInPhone");
    }
    return {};
}

// The place and number under a phone person's name.
std::string phoneLineOf(const MacPersonRow& person) {
    const std::string type = person.lines.empty() ? std::string() : LinkedInMacCopy::line(person.lines.front());
    std::optional<std::string> number = person.details.preferredPhone();
    if (!number && !person.details.phones.empty()) number = person.details.phones.front();
    return LinkedInMacCopy::phoneLine(type, number.value_or(std::string()));
}

}  // namespace

LinkedInTableRows::LinkedInTableRows(LinkedInMacModel* model, QObject* parent) : QAbstractListModel(parent), model_(model) {
    if (!model) return;
    count_ = static_cast<int>(model->list().rows.size());
    connect(model, &LinkedInMacModel::listChanged, this, &LinkedInTableRows::reset);
    connect(model, &LinkedInMacModel::selectionChanged, this, [this] { refresh({tickedRole}); });
    connect(model, &LinkedInMacModel::stripChanged, this, [this] { refresh({stripOpenRole}); });
    connect(model, &LinkedInMacModel::peopleChanged, this, [this] { refresh({}); });
    connect(model, &LinkedInMacModel::phonePlacesChanged, this, [this] { refresh({placeRole}); });
}

void LinkedInTableRows::reset() {
    beginResetModel();
    count_ = model_ ? static_cast<int>(model_->list().rows.size()) : 0;
    positions_.clear();
    positionsMade_ = false;
    endResetModel();
    Q_EMIT countChanged();
}

void LinkedInTableRows::refresh(const QList<int>& roles) {
    if (count_ > 0) Q_EMIT dataChanged(index(0), index(count_ - 1), roles);
}

int LinkedInTableRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int LinkedInTableRows::indexOf(const std::string& id) const {
    if (!model_) return -1;
    if (!positionsMade_) {
        const auto& rows = model_->list().rows;
        positions_.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(count_); ++i)
            positions_.emplace(rows[i].id(), static_cast<int>(i));
        positionsMade_ = true;
    }
    auto found = positions_.find(id);
    return found == positions_.end() ? -1 : found->second;
}

const LinkedInListRow* LinkedInTableRows::find(const std::string& id) const {
    const int at = indexOf(id);
    return at < 0 ? nullptr : &model_->list().rows[static_cast<std::size_t>(at)];
}

QHash<int, QByteArray> LinkedInTableRows::roleNames() const {
    return {{idRole, "rowId"},           {nameRole, "name"},
            {companyTitleRole, "companyTitle"}, {markKindRole, "markKind"},
            {profileGreyRole, "profileGrey"},   {phoneStateRole, "phoneState"},
            {phoneNameRole, "phoneName"},       {phoneLineRole, "phoneLine"},
            {phoneAutoRole, "phoneAuto"},       {updateStatusRole, "updateStatus"},
            {updateStatusTextRole, "updateStatusText"}, {cardsTitleRole, "cardsTitle"},
            {cardsRole, "cards"},               {placeRole, "place"},
            {knownRole, "known"},               {pillsRole, "pills"},
            {reasonRole, "reason"},             {lastRole, "last"},
            {tickedRole, "ticked"},             {stripOpenRole, "stripOpen"},
            {actionsRole, "actions"},           {toConfirmRole, "toConfirm"}};
}

QVariant LinkedInTableRows::data(const QModelIndex& index, int role) const {
    if (!model_ || !index.isValid() || index.row() >= count_) return {};
    const auto& rows = model_->list().rows;
    if (static_cast<std::size_t>(index.row()) >= rows.size()) return {};
    const LinkedInListRow& listed = rows[static_cast<std::size_t>(index.row())];
    const LinkedInRow& row = listed.row();
    namespace Copy = LinkedInMacCopy;
    switch (role) {
    case idRole: return qs(listed.id());
    case nameRole: return qs(row.name);
    case companyTitleRole: return qs(Copy::companyTitle(row));
    case markKindRole:
        switch (listed.inPhoneState()) {
        case LinkedInInPhone::confirmed: return QStringLiteral("boxBlue");
        case LinkedInInPhone::toConfirm: return QStringLiteral("boxGrey");
        case LinkedInInPhone::notInPhone: return QStringLiteral("noPhone");
        }
        return {};
    case profileGreyRole: return LinkedInProfileMark::isGrey(listed);
    case phoneStateRole: return phoneState(listed.inPhoneState());
    case toConfirmRole: return listed.inPhoneState() == LinkedInInPhone::toConfirm;
    case phoneNameRole: {
        auto person = model_->phoneRow(listed.record);
        return person ? qs(person->name) : qs(Copy::none);
    }
    case phoneLineRole: {
        auto person = model_->phoneRow(listed.record);
        return person ? qs(phoneLineOf(*person)) : QString();
    }
    case phoneAutoRole: return row.matchAuto;
    case updateStatusRole:
    case updateStatusTextRole: {
        const auto status = listed.record.updateStatus();
        if (!status) return QString();
        switch (*status) {
        case LinkedInMacUpdateStatus::sent:
            return role == updateStatusRole ? QStringLiteral("sent") : qs(Copy::updateSent);
        case LinkedInMacUpdateStatus::applied:
            return role == updateStatusRole ? QStringLiteral("applied") : qs(Copy::updateApplied);
        case LinkedInMacUpdateStatus::undone:
            return role == updateStatusRole ? QStringLiteral("undone") : qs(Copy::updateUndone);
        }
        return QString();
    }
    case cardsTitleRole:
    case cardsRole: {
        if (listed.inPhoneState() != LinkedInInPhone::toConfirm) return role == cardsRole ? QVariant(QStringList()) : QString();
        const auto others = model_->otherCards(listed.record);
        if (others.empty()) return role == cardsRole ? QVariant(QStringList()) : QString();
        if (role == cardsTitleRole) return qs(Copy::twoCards(static_cast<std::int64_t>(others.size() + 1)));
        QStringList names;
        auto person = model_->phoneRow(listed.record);
        names << (person ? qs(person->name) : qs(Copy::none));
        for (const auto& other : others) names << qs(other.name);
        return names;
    }
    case placeRole: {
        const auto& places = model_->phonePlaces();
        auto found = places.find(listed.id());
        if (found != places.end() && !found->second.empty()) return qs(Copy::phonePlaceCell(found->second));
        return qs(Copy::placeCell(row));
    }
    case knownRole: return qs(Copy::known(row));
    case pillsRole: {
        QStringList pills;
        if (row.messageCount >= 1) pills << qs(Copy::pillMessages(row.messageCount));
        if (row.endorsedYou) pills << qs(Copy::pillEndorsedYou);
        if (row.youEndorsed) pills << qs(Copy::pillYouEndorsed);
        if (row.sharedEmployer) pills << qs(*row.sharedEmployer);
        if (row.email) pills << qs(Copy::pillEmail);
        return pills;
    }
    case reasonRole: return row.reconnectReason ? qs("about " + *row.reconnectReason) : QString();
    case lastRole: {
        std::optional<Date> phoneLast;
        if (listed.inPhoneState() != LinkedInInPhone::notInPhone) {
            const auto& talked = model_->lastTalked();
            for (const auto& key : listed.record.matchKeys) {
                auto found = talked.find(key);
                if (found != talked.end()) {
                    phoneLast = found->second;
                    break;
                }
            }
        }
        return qs(Copy::lastLine(row, phoneLast, model_->now()));
    }
    case tickedRole: return model_->selection().contains(listed.id());
    case stripOpenRole: return model_->strip() == listed.id();
    case actionsRole: {
        // Placed, or not found here: the menu offers "+ Type" rather than "Place".
        auto person = model_->phoneRow(listed.record);
        const bool phonePlaced = !person || !person->isUnplaced();
        QVariantList items;
        for (LinkedInActionItem item : LinkedInRowActions::items(listed, phonePlaced))
            items.append(QVariantMap{{"item", qs(rawValue(item))},
                                     {"title", actionTitle(item)},
                                     {"enabled", model_->canPerform(item, listed)}});
        return items;
    }
    default: return {};
    }
}

}  // namespace plimsy
