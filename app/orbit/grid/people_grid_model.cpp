#include "app/orbit/grid/people_grid_model.h"
#include "app/core/qt_name.h"
#include "app/core/qt_text.h"
#include "app/orbit/grid/grid_line.h"
#include "app/orbit/orbit_row_texts.h"
#include "people/base/drawn_name.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "people/base/date.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/grid/mac_added.h"
#include "signals/grid/mac_tags_copy.h"
#include "signals/linkedin-page/linkedin_list_build.h"

namespace plimsy {

namespace {

// The names as a label cell shows them: one string, so a rebind makes no JavaScript list.
QString joined(const std::vector<std::string>& values) {
    QString text;
    for (const std::string& value : values) {
        if (!text.isEmpty()) text += QStringLiteral(" \u00b7 ");
        text += QtText::drawnName(value);
    }
    return text;
}

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

PeopleGridModel::PeopleGridModel(QObject* parent) : QAbstractListModel(parent) {}

PeopleGridModel::~PeopleGridModel() {
    if (page_) leaveWithPage();
}

void PeopleGridModel::setPage(MacOrbitModel* page) {
    if (page == page_) return;
    if (page_) disconnect(page_, nullptr, this, nullptr);
    beginResetModel();
    if (page_) leaveWithPage();
    rowsHashed_ = 0;
    page_ = page;
    if (page_) {
        // Every change of the rows or the placing state ends in a refresh of the shown rows.
        connect(page_, &MacOrbitModel::shownTokenChanged, this, &PeopleGridModel::follow);
        connect(page_, &MacOrbitModel::linkedInMarksChanged, this, [this] {
            work_.personHashes.clear();
            work_.textHashes.clear();
            follow();
        });
        // A grid that showed this page before left its rows here: the refresh below hashes
        // again only the people whose rows changed since.
        work_ = std::exchange(PeopleGridMemory::of(page_)->work, {});
    }
    endResetModel();
    follow();
    Q_EMIT pageChanged();
}

void PeopleGridModel::setHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    if (!held_ && std::exchange(missed_, false)) follow();
    Q_EMIT heldChanged();
}

void PeopleGridModel::leaveWithPage() {
    PeopleGridMemory::of(page_)->work = std::exchange(work_, {});
}

int PeopleGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(work_.ids.size());
}

QHash<int, QByteArray> PeopleGridModel::roleNames() const {
    return {{RowIdRole, "rowId"},
            {NameRole, "name"},
            {SubtitleRole, "subtitle"},
            {TickedRole, "ticked"},
            {FocusedRole, "focused"},
            {LinesRole, "lines"},
            {CanAddTypeRole, "canAddType"},
            {PickerRole, "picker"},
            {KindAskRole, "kindAsk"},
            {KindRole, "kind"},
            {TagsRole, "tags"},
            {CityRole, "city"},
            {CityCardRole, "cityCard"},
            {CrewsRole, "crews"},
            {AddedRole, "added"},
            {LastRole, "last"},
            {ContextRole, "context"},
            {LinkedInRole, "linkedIn"},
            {LabelsWhyRole, "labelsWhy"}};
}

int PeopleGridModel::indexOf(const QString& id) const {
    const std::string wanted = id.toStdString();
    for (std::size_t index = 0; index < work_.ids.size(); ++index) {
        if (work_.ids[index] == wanted) return static_cast<int>(index);
    }
    return -1;
}

QString PeopleGridModel::idAt(int row) const {
    if (row < 0 || row >= static_cast<int>(work_.ids.size())) return {};
    return QString::fromStdString(work_.ids[static_cast<std::size_t>(row)]);
}

bool PeopleGridModel::changedAt(int row) const {
    if (!reordering_ || !page_ || row < 0 || row >= static_cast<int>(work_.ids.size())) return false;
    // The person's hash after the change is worked out by now if the person is still shown, and
    // is 0 (never a hash) if the row changed and is no longer shown.
    const std::optional<std::size_t> position =
        page_->placing().positionOf(work_.ids[static_cast<std::size_t>(row)]);
    if (!position || *position >= work_.personHashes.size()) return true;
    return work_.personHashes[*position] != work_.hashes[static_cast<std::size_t>(row)];
}

QVariant PeopleGridModel::data(const QModelIndex& index, int role) const {
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    if (!page_ || index.row() >= static_cast<int>(page_->shown().size())) return {};
    if (static_cast<std::size_t>(index.row()) < readInNewOrder_.size())
        readInNewOrder_[static_cast<std::size_t>(index.row())] = true;
    const MacPlacing& placing = page_->placing();
    const MacPersonRow& row = placing.people()[page_->shown()[static_cast<std::size_t>(index.row())]];
    switch (role) {
        case RowIdRole:
            return QString::fromStdString(row.id);
        case NameRole:
            return QtText::drawnName(row.name);
        case SubtitleRole: {
            if (!row.company.empty()) return QtText::drawnName(row.company);
            if (auto mark = LinkedInMarks::mark(row.keys, page_->linkedInMarks());
                mark && !mark->company.empty()) {
                return QtText::drawnName(mark->company);
            }
            return QtText::of(MacPeopleCopy::none);
        }
        case TickedRole:
            return placing.selection().contains(row.id);
        case FocusedRole:
            return placing.focus() && placing.focus()->row == row.id;
        case LinesRole: {
            QList<int> lines;
            lines.reserve(static_cast<qsizetype>(row.lines.size()));
            for (const MacLine& line : row.lines) {
                const bool focused =
                    placing.focus() && placing.focus()->row == row.id && placing.focus()->layer == line.layer;
                lines.push_back(GridLine::pack(line, focused));
            }
            return QVariant::fromValue(lines);
        }
        case CanAddTypeRole:
            return !row.missingLayers().empty();
        case PickerRole:
            if (placing.picker() && placing.picker()->row == row.id) {
                return placing.picker()->mode == MacTypePicker::Mode::place ? QStringLiteral("place")
                                                                            : QStringLiteral("add");
            }
            return QString();
        case KindAskRole:
            return placing.kindAsk() && placing.kindAsk()->row == row.id && !placing.picker();
        case KindRole: {
            const auto line = row.line(Layer::business);
            if (!line || !line->kind) return QtText::of(MacPeopleCopy::none);
            return QtText::of(plimsy::name(*line->kind));
        }
        case TagsRole:
            return joined(row.tags);
        case CityRole:
            if (row.city().empty()) return QString();
            return QtText::drawnName(page_->cityBook().label(row.city()));
        case CityCardRole:
            if (!row.citiesDiffer()) return QString();
            return QtText::of(MacTagsCopy::cardCity(DrawnName::of(page_->cityBook().label(row.cardCity))));
        case CrewsRole:
            return joined(row.crews);
        case AddedRole:
            return QString::fromStdString(MacAddedCopy::cell(row.addedAt, placing.now(), zone_));
        case LastRole:
            return QString::fromStdString(
                MacPeopleCopy::last(row.lastDay, row.lastAt, row.msgs90d, placing.now(), zone_));
        case ContextRole:
            return row.context ? QtText::drawnName(*row.context) : QString();
        case LinkedInRole: {
            const auto mark = LinkedInMarks::mark(row.keys, page_->linkedInMarks());
            if (!mark) return QString();
            return mark->kind == LinkedInGridMark::Kind::confirmed ? QStringLiteral("confirmed")
                                                                   : QStringLiteral("pending");
        }
        case LabelsWhyRole:
            return QtText::of(placing.unplacedWhy(row));
        default:
            return {};
    }
}

std::size_t PeopleGridModel::textsHash(const MacPersonRow& row) {
    ++textsHashed_;
    return orbitRowTextsHash(row, page_->linkedInMarks());
}

std::size_t PeopleGridModel::shownHash(const MacPersonRow& row, std::size_t texts, bool editsUnplaced) const {
    const MacPlacing& placing = page_->placing();
    std::size_t seed = texts;
    for (const MacLine& line : row.lines) {
        mix(seed, static_cast<std::size_t>(line.layer));
        mix(seed, line.ring ? static_cast<std::size_t>(*line.ring) + 1 : 0);
        mix(seed, line.pull ? static_cast<std::size_t>(*line.pull) + 1 : 0);
        mix(seed, line.kind ? static_cast<std::size_t>(*line.kind) + 1 : 0);
    }
    mix(seed, row.lines.size());
    mix(seed, !placing.selection().empty() && placing.selection().contains(row.id) ? 1 : 2);
    if (placing.focus() && placing.focus()->row == row.id) {
        mix(seed, placing.focus()->layer ? static_cast<std::size_t>(*placing.focus()->layer) + 3 : 1);
    }
    if (placing.picker() && placing.picker()->row == row.id)
        mix(seed, static_cast<std::size_t>(placing.picker()->mode) + 7);
    if (placing.kindAsk() && placing.kindAsk()->row == row.id) mix(seed, 11);
    // The label cells' reason is one of a few fixed lines.
    mix(seed, std::hash<const void*>{}(MacPlacing::unplacedWhy(row, editsUnplaced).data()));
    return seed == 0 ? 1 : seed;
}

void PeopleGridModel::follow() {
    if (held_) {
        missed_ = true;
        return;
    }
    zone_ = currentTimeZoneId();
    static const std::vector<std::size_t> none;
    const std::vector<std::size_t>& shown = page_ ? page_->shown() : none;
    std::vector<std::size_t> hashes;
    hashes.reserve(shown.size());
    if (page_) {
        const auto& people = page_->rows();
        const bool editsUnplaced = page_->placing().labelSink()->editsUnplaced();
        if (editsUnplaced != work_.hashesEditUnplaced || work_.personHashes.size() != people.size()) {
            work_.personHashes.assign(people.size(), 0);
        } else if (page_->rowsRevision() != work_.hashesRevision) {
            // An edit changes a few rows: only those are hashed again.
            if (auto changed = page_->rowsChangedSince(work_.hashesRevision)) {
                for (std::size_t position : *changed)
                    if (position < people.size()) work_.personHashes[position] = 0;
            } else {
                work_.personHashes.assign(people.size(), 0);
            }
        }
        work_.hashesRevision = page_->rowsRevision();
        work_.hashesEditUnplaced = editsUnplaced;
        if (page_->placing().labelsToken() != work_.textsToken || work_.textHashes.size() != people.size()) {
            // The rows a load brought come with their texts hashed off the window's thread.
            if (const std::vector<std::size_t>* made = page_->loadTextsHashes())
                work_.textHashes = *made;
            else
                work_.textHashes.assign(people.size(), 0);
            work_.textsToken = page_->placing().labelsToken();
        }
        for (std::size_t index : shown) {
            std::size_t& hash = work_.personHashes[index];
            if (hash == 0) {
                std::size_t& texts = work_.textHashes[index];
                if (texts == 0) texts = textsHash(people[index]);
                ++rowsHashed_;
                hash = shownHash(people[index], texts, editsUnplaced);
            }
            hashes.push_back(hash);
        }
    }
    // The ids are compared where they are and copied only where they changed, into the strings
    // already held: a new search or order makes no string per row. While the page's rows are
    // those of the same load, a row is the same person as before where its position among them
    // is the same, which is told without reading either id.
    const auto idAt = [&](std::size_t at) -> const std::string& { return page_->rows()[shown[at]].id; };
    const std::size_t before = work_.ids.size();
    const std::size_t after = shown.size();
    const int load = page_ ? page_->loads() : -1;
    const bool sameLoad = work_.positionsOfLoad == load && work_.positions.size() == before;
    const std::vector<std::size_t> positionsBefore = std::exchange(work_.positions, shown);
    work_.positionsOfLoad = load;
    const auto samePerson = [&](std::size_t now, std::size_t was) {
        return sameLoad ? shown[now] == positionsBefore[was] : idAt(now) == work_.ids[was];
    };
    // The rows the two orders share by position.
    const std::size_t common = std::min(before, after);
    std::size_t sameIds = 0;
    while (sameIds < common && samePerson(sameIds, sameIds)) ++sameIds;
    if (sameIds == common && before == after) {
        // The same order: only rows that show something new are updated.
        for (std::size_t index = 0; index < hashes.size(); ++index) {
            if (hashes[index] == work_.hashes[index]) continue;
            work_.hashes[index] = hashes[index];
            const QModelIndex changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
        return;
    }
    reordering_ = true;
    Q_EMIT reordering();
    reordering_ = false;
    if (before == after && moveOneRow(sameIds, samePerson, hashes)) return;
    // Where among the shared rows the person or what it shows changed.
    std::size_t first = 0;
    while (first < sameIds && hashes[first] == work_.hashes[first]) ++first;
    std::size_t last = common;
    while (last > first && samePerson(last - 1, last - 1) && hashes[last - 1] == work_.hashes[last - 1])
        --last;
    const auto adopt = [&] {
        work_.ids.resize(after);
        for (std::size_t at = 0; at < after; ++at) {
            if (at >= before || !samePerson(at, at)) work_.ids[at] = idAt(at);
        }
        work_.hashes = std::move(hashes);
    };
    if (after < before) {
        beginRemoveRows({}, static_cast<int>(after), static_cast<int>(before) - 1);
        adopt();
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(after) - 1);
        adopt();
        endInsertRows();
    } else {
        adopt();
    }
    // The list first moves to its kept top row, so the row items it builds there read the new
    // order once; only then does it learn which of the other rows changed. A row it read while
    // it moved shows its new person already and is not bound again. (The other way round it would
    // rebind the rows on screen in place, then hand them back when it moves to the top row.)
    readInNewOrder_.assign(after, false);
    Q_EMIT reordered();
    std::vector<bool> read;
    read.swap(readInNewOrder_);
    const auto wasRead = [&](std::size_t at) { return at < read.size() && read[at]; };
    for (std::size_t from = first; from < last;) {
        if (wasRead(from)) {
            ++from;
            continue;
        }
        std::size_t to = from + 1;
        while (to < last && !wasRead(to)) ++to;
        Q_EMIT dataChanged(index(static_cast<int>(from)), index(static_cast<int>(to) - 1));
        from = to;
    }
}

bool PeopleGridModel::moveOneRow(std::size_t firstMoved,
                                 const std::function<bool(std::size_t, std::size_t)>& samePerson,
                                 std::vector<std::size_t>& hashes) {
    // The new order differs from the last between `firstMoved` and `lastMoved`; it is one row's
    // move when the rows in between are the same, shifted by one place towards where it was.
    std::size_t lastMoved = work_.ids.size() - 1;
    while (lastMoved > firstMoved && samePerson(lastMoved, lastMoved)) --lastMoved;
    if (lastMoved == firstMoved) return false;
    const auto shiftedBy = [&](std::size_t from, std::size_t to, std::ptrdiff_t by) {
        for (std::size_t at = from; at <= to; ++at)
            if (!samePerson(at, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + by))) return false;
        return true;
    };
    const auto first = work_.ids.begin() + static_cast<std::ptrdiff_t>(firstMoved);
    const auto end = work_.ids.begin() + static_cast<std::ptrdiff_t>(lastMoved) + 1;
    const auto firstHash = work_.hashes.begin() + static_cast<std::ptrdiff_t>(firstMoved);
    const auto endHash = work_.hashes.begin() + static_cast<std::ptrdiff_t>(lastMoved) + 1;
    const int from = static_cast<int>(firstMoved);
    const int to = static_cast<int>(lastMoved);
    // The rows move with the row items that show them, so only the rows whose person shows
    // something new are bound again, not every row between the move's two ends.
    readInNewOrder_.assign(hashes.size(), false);
    if (samePerson(lastMoved, firstMoved) && shiftedBy(firstMoved, lastMoved - 1, 1)) {
        // Down: the first row to after the last.
        beginMoveRows({}, from, from, {}, to + 1);
        std::rotate(first, first + 1, end);
        std::rotate(firstHash, firstHash + 1, endHash);
        endMoveRows();
    } else if (samePerson(firstMoved, lastMoved) && shiftedBy(firstMoved + 1, lastMoved, -1)) {
        // Up: the last row to before the first.
        beginMoveRows({}, to, to, {}, from);
        std::rotate(first, end - 1, end);
        std::rotate(firstHash, endHash - 1, endHash);
        endMoveRows();
    } else {
        readInNewOrder_.clear();
        return false;
    }
    Q_EMIT reordered();
    std::vector<bool> read;
    read.swap(readInNewOrder_);
    for (std::size_t at = 0; at < hashes.size(); ++at) {
        if (hashes[at] == work_.hashes[at]) continue;
        work_.hashes[at] = hashes[at];
        if (at < read.size() && read[at]) continue;
        const QModelIndex changed = index(static_cast<int>(at));
        Q_EMIT dataChanged(changed, changed);
    }
    return true;
}

}  // namespace plimsy
