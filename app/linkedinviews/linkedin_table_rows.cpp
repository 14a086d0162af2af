/*
 * Serves the model's shared list to the table row by row, turning a record into words, marks and
 * colours when a role is read. The object holds one list, shown_, and count_, the number of rows
 * the view has been told of; reset() moves both to a new list, and refresh() only announces
 * changed roles. Signals from the page model lead to one of these two, and a hold defers both.
 * Ticks, the open strip, phone people and phone places are read live from the page model, whereas
 * the records come from shown_. Lookups by id go through a position map built on first use and
 * dropped with each new list.
 */
#include "app/linkedinviews/linkedin_table_rows.h"
#include "app/core/qt_name.h"
#include "app/core/qt_text.h"
#include "people/base/drawn_name.h"

#include <QVariantList>
#include <QVariantMap>

#include <utility>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_sheet_words.h"
#include "app/orbit/layer_color.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"

namespace plimsy {

namespace {

// There is no default case, so a compiler set to warn about unhandled enumerators points here when
// an action is added. The empty title after the switch serves only a value outside the enum.
QString actionTitle(LinkedInActionItem item) {
    namespace Copy = LinkedInMacCopy;
    switch (item) {
        case LinkedInActionItem::place:
            return QtText::of(Copy::place);
        case LinkedInActionItem::addType:
            return QtText::of(Copy::addType);
        case LinkedInActionItem::reconnect:
            return QtText::of(Copy::addReconnect);
        case LinkedInActionItem::reachOut:
            return QtText::of(Copy::reachOut);
        case LinkedInActionItem::call:
            return QtText::of(Copy::call);
        case LinkedInActionItem::message:
            return QtText::of(Copy::message);
        case LinkedInActionItem::addToContacts:
            return QtText::of(Copy::addToContacts);
        case LinkedInActionItem::linkToContact:
            return QtText::of(Copy::linkToAContact);
        case LinkedInActionItem::unlink:
            return QtText::of(Copy::unlink);
        case LinkedInActionItem::archive:
            return QtText::of(Copy::archive);
        case LinkedInActionItem::openOnLinkedIn:
            return QtText::of(Copy::openOnLinkedIn);
        case LinkedInActionItem::undoAuto:
            return QtText::of(Copy::undoAuto);
    }
    return {};
}

// These strings are compared elsewhere: the table frame's cellWords() tests for "notInPhone" and
// "toConfirm", so a change of spelling has to be made there too.
QString phoneState(LinkedInInPhone state) {
    switch (state) {
        case LinkedInInPhone::confirmed:
            return QStringLiteral("confirmed");
        case LinkedInInPhone::toConfirm:
            return QStringLiteral("toConfirm");
        case LinkedInInPhone::notInPhone:
            return QStringLiteral("notInPhone");
    }
    return {};
}

// The place and number under a phone person's name.
std::string phoneLineOf(const MacPersonRow& person) {
    // Only the first line gives the type; a person with no lines gets an empty one.
    const std::string type =
        person.lines.empty() ? std::string() : LinkedInMacCopy::line(person.lines.front());
    // The preferred number wins, then the first one listed, then an empty string. With no
    // preference and two numbers, the first is shown.
    std::optional<std::string> number = person.details.preferredPhone();
    if (!number && !person.details.phones.empty()) number = person.details.phones.front();
    return LinkedInMacCopy::phoneLine(type, number.value_or(std::string()));
}

}  // namespace

LinkedInTableRows::LinkedInTableRows(LinkedInMacModel* model, QObject* parent)
    : QAbstractListModel(parent), model_(model) {
    // Without a model an empty list stands in, so shown() can always be dereferenced, and nothing
    // is connected.
    if (!model) {
        shown_ = std::make_shared<const LinkedInList>();
        return;
    }
    shown_ = model->sharedList();
    count_ = static_cast<int>(shown_->rows.size());
    connect(model, &LinkedInMacModel::listChanged, this, &LinkedInTableRows::reset);
    // A tick touches one role, which spares the delegates from reading the others again. The empty
    // list used for the phone people means every role, as Qt defines it for dataChanged.
    connect(model, &LinkedInMacModel::selectionChanged, this, [this] { refresh({tickedRole}); });
    connect(model, &LinkedInMacModel::stripChanged, this, [this] { refresh({stripOpenRole}); });
    connect(model, &LinkedInMacModel::peopleChanged, this, [this] { refresh({}); });
    connect(model, &LinkedInMacModel::phonePlacesChanged, this, [this] { refresh({placeRole}); });
}

LinkedInTableRows::~LinkedInTableRows() {
    // The list is handed back to the model rather than just dropped, as reset() does with the one
    // it replaces.
    if (model_) model_->releaseList(std::move(shown_));
}

// A new list keeps the rows the view has made: the ones past its end go, new ones are added at
// the end, and the rest are told their words changed. A reset would throw every row item away
// and make them again, tens of milliseconds on the window's thread for each keystroke of a
// search, and put the view back at its top, which only a new scroll key asks for.
void LinkedInTableRows::reset() {
    // shown_ stays the old list during a hold, so it still matches the rows the view knows.
    // However many lists come meanwhile, one flag is enough, because the newest is fetched when
    // the hold ends.
    if (held_) {
        listWaits_ = true;
        return;
    }
    // Positions belong to the old list: the same id may now sit on another row or be gone.
    positions_.clear();
    positionsMade_ = false;
    // The new list is in place before the old one is released, so shown_ is never null here.
    model_->releaseList(std::exchange(shown_, model_->sharedList()));
    const int next = static_cast<int>(shown_->rows.size());
    // The last row passed to Qt is inclusive. Going from 10 rows to 7 removes 7 to 9, and from 7
    // to 10 inserts 7 to 9. count_ changes between the begin and end calls, as Qt requires, so
    // rowCount() agrees with what the view is told.
    if (next < count_) {
        beginRemoveRows({}, next, count_ - 1);
        count_ = next;
        endRemoveRows();
    } else if (next > count_) {
        beginInsertRows({}, count_, next - 1);
        count_ = next;
        endInsertRows();
    }
    // Row 3 may now be another connection even when the count is the same, so the words of all
    // rows are announced, including those just added.
    refresh({});
    Q_EMIT countChanged();
}

void LinkedInTableRows::refresh(const QList<int>& roles) {
    if (held_) {
        // Which roles changed is not kept; the end of the hold refreshes them all.
        rolesWait_ = true;
        return;
    }
    // An empty table has no first or last index to name.
    if (count_ > 0) Q_EMIT dataChanged(index(0), index(count_ - 1), roles);
}

void LinkedInTableRows::setHeld(bool held) {
    if (held == held_) return;
    // Set before the calls below, which would otherwise see the hold and put themselves off again.
    held_ = held;
    if (!held_) {
        // Both flags are cleared whichever branch runs. A waiting list covers waiting roles, since
        // reset() ends by refreshing every role.
        const bool list = std::exchange(listWaits_, false);
        const bool roles = std::exchange(rolesWait_, false);
        if (list)
            reset();
        else if (roles)
            refresh({});
    }
}

int LinkedInTableRows::rowCount(const QModelIndex& parent) const {
    // A flat list: no row has children.
    return parent.isValid() ? 0 : count_;
}

int LinkedInTableRows::indexOf(const std::string& id) const {
    if (!model_) return -1;
    // Built by one pass over the list at the first lookup, so that later ones need no search.
    // emplace keeps the first position if an id occurs twice.
    if (!positionsMade_) {
        const auto& rows = shown().rows;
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
    // The pointer leads into the list held now, so it must not be kept across a reset(), which
    // lets that list go.
    return at < 0 ? nullptr : &shown().rows[static_cast<std::size_t>(at)];
}

QHash<int, QByteArray> LinkedInTableRows::roleNames() const {
    // QML delegates reach a role by these names. A role added to the enum needs an entry here as
    // well as a case in data().
    return {{idRole, "rowId"},
            {nameRole, "name"},
            {companyTitleRole, "companyTitle"},
            {markKindRole, "markKind"},
            {profileGreyRole, "profileGrey"},
            {phoneStateRole, "phoneState"},
            {phoneNameRole, "phoneName"},
            {phoneLineRole, "phoneLine"},
            {phoneAutoRole, "phoneAuto"},
            {updateStatusRole, "updateStatus"},
            {updateStatusTextRole, "updateStatusText"},
            {cardsTitleRole, "cardsTitle"},
            {cardsRole, "cards"},
            {placeRole, "place"},
            {placeFormRole, "placeForm"},
            {placeColorRole, "placeColor"},
            {knownRole, "known"},
            {pillsRole, "pills"},
            {pillsSpokenRole, "pillsSpoken"},
            {reasonRole, "reason"},
            {lastRole, "last"},
            {tickedRole, "ticked"},
            {stripOpenRole, "stripOpen"},
            {toConfirmRole, "toConfirm"}};
}

QVariant LinkedInTableRows::data(const QModelIndex& index, int role) const {
    if (!model_ || !index.isValid() || index.row() >= count_) return {};
    const auto& rows = shown().rows;
    // Needed besides the check on count_: while reset() is shrinking the table, shown_ is already
    // the shorter list and count_ still the old number, so a view asking for row 9 of a list now 7
    // long gets an empty value.
    if (static_cast<std::size_t>(index.row()) >= rows.size()) return {};
    const LinkedInListRow& listed = rows[static_cast<std::size_t>(index.row())];
    const LinkedInRow& row = listed.row();
    namespace Copy = LinkedInMacCopy;
    switch (role) {
        case idRole:
            return QtText::of(listed.id());
        case nameRole:
            return QtText::drawnName(row.name);
        case companyTitleRole:
            return QtText::of(Copy::companyTitle(row));
        case markKindRole:
            switch (listed.inPhoneState()) {
                case LinkedInInPhone::confirmed:
                    return QStringLiteral("boxBlue");
                case LinkedInInPhone::toConfirm:
                    return QStringLiteral("boxGrey");
                case LinkedInInPhone::notInPhone:
                    return QStringLiteral("noPhone");
            }
            return {};
        case profileGreyRole:
            return LinkedInProfileMark::isGrey(listed);
        case phoneStateRole:
            return phoneState(listed.inPhoneState());
        case toConfirmRole:
            return listed.inPhoneState() == LinkedInInPhone::toConfirm;
        case phoneNameRole: {
            auto person = model_->phoneRow(listed.record);
            // Without a phone person the name is the drawn "none" word, while the phone line below
            // is empty.
            return person ? QtText::drawnName(person->name) : QtText::of(Copy::none);
        }
        case phoneLineRole: {
            auto person = model_->phoneRow(listed.record);
            return person ? QtText::of(phoneLineOf(*person)) : QString();
        }
        case phoneAutoRole:
            return row.matchAuto;
        case updateStatusRole:
        case updateStatusTextRole: {
            // Both roles share this branch: one gives the fixed key, the other the words to show.
            // A record without a status gives an empty string for either.
            const auto status = listed.record.updateStatus();
            if (!status) return QString();
            switch (*status) {
                case LinkedInMacUpdateStatus::sent:
                    return role == updateStatusRole ? QStringLiteral("sent") : QtText::of(Copy::updateSent);
                case LinkedInMacUpdateStatus::applied:
                    return role == updateStatusRole ? QStringLiteral("applied")
                                                    : QtText::of(Copy::updateApplied);
                case LinkedInMacUpdateStatus::undone:
                    return role == updateStatusRole ? QStringLiteral("undone")
                                                    : QtText::of(Copy::updateUndone);
            }
            return QString();
        }
        case cardsTitleRole:
        case cardsRole: {
            // Only a match still to confirm has cards to choose from. The empty answers keep each
            // role's type, a list for the names and a string for the title.
            if (listed.inPhoneState() != LinkedInInPhone::toConfirm)
                return role == cardsRole ? QVariant(QStringList()) : QString();
            // These are the cards besides the matched one, hence the + 1 below: two others make a
            // title for three, and the names list has three entries with the matched card first.
            const auto others = model_->otherCards(listed.record);
            if (others.empty()) return role == cardsRole ? QVariant(QStringList()) : QString();
            if (role == cardsTitleRole)
                return QtText::of(Copy::twoCards(static_cast<std::int64_t>(others.size() + 1)));
            QStringList names;
            auto person = model_->phoneRow(listed.record);
            names << (person ? QtText::drawnName(person->name) : QtText::of(Copy::none));
            for (const auto& other : others) names << QtText::drawnName(other.name);
            return names;
        }
        case placeRole:
        case placeFormRole:
        case placeColorRole: {
            // The places kept on the record come first; else the phone's; else nothing.
            const auto& places = model_->phonePlaces();
            auto found = places.find(listed.id());
            const bool kept = !row.places.empty();
            // found->second is read only when this is true, which is also what keeps the end
            // iterator from being followed.
            const bool phone = !kept && found != places.end() && !found->second.empty();
            if (role == placeFormRole)
                return kept ? QStringLiteral("placed") : phone ? QStringLiteral("placedOnPhone") : QString();
            if (role == placeColorRole) {
                if (kept) return layerColor(row.places.front().layer);
                if (phone) return layerColor(found->second.front().layer);
                // Still a colour, so the role has one type whether or not there is a place.
                return QColor(Qt::transparent);
            }
            if (kept) return QtText::of(Copy::placeCell(row));
            return phone ? QtText::of(Copy::phonePlaceCell(found->second)) : QString();
        }
        case knownRole:
            return QtText::of(Copy::known(row));
        case pillsRole:
        case pillsSpokenRole: {
            QStringList pills;
            for (const auto& pill : LinkedInSheetWords::pills(row))
                pills << QtText::of(role == pillsRole ? pill.drawn : pill.spoken);
            return pills;
        }
        case reasonRole:
            // Empty without a reason, which the table frame's cellWords() relies on to say its own
            // words instead.
            return row.reconnectReason ? QtText::of("about " + *row.reconnectReason) : QString();
        case lastRole: {
            std::optional<Date> phoneLast;
            // Someone not in the phone has no phone date, and the line is then made from the
            // record alone. Otherwise the match keys are tried in their order, and the first with
            // an entry gives the date: if the first key has none and the second has one, the
            // second's is used.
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
            return QtText::of(Copy::lastLine(row, phoneLast, model_->now()));
        }
        case tickedRole:
            // Asked by id rather than row number, so a tick stays with its connection when a new
            // list moves it.
            return model_->selection().contains(listed.id());
        case stripOpenRole:
            return model_->strip() == listed.id();
        default:
            return {};
    }
}

QVariantList LinkedInTableRows::actionsOf(const std::string& id) const {
    const LinkedInListRow* listed = find(id);
    if (!listed) return {};
    // Placed, or not found here: the menu offers "+ Type" rather than "Place".
    auto person = model_->phoneRow(listed->record);
    const bool phonePlaced = !person || !person->isUnplaced();
    QVariantList items;
    // The title and the enabled state are worked out at this call, so a menu has to ask again to
    // see a later change. The raw value under "item" names the action apart from its title.
    for (LinkedInActionItem item : LinkedInRowActions::items(*listed, phonePlaced))
        items.append(QVariantMap{{"item", QtText::of(rawValue(item))},
                                 {"title", actionTitle(item)},
                                 {"enabled", model_->canPerform(item, *listed)}});
    return items;
}

}  // namespace plimsy
