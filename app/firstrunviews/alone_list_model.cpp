/*
 * Feeds a table the orbit model's people list as one flat run of bands and persons. The rows are a
 * copy in items_, taken only while viewShown counts at least one view. A load or a new orbit model
 * leads to rebuild, which resets every row; a search or sort change goes to refilter, which tries
 * spliceTo first and falls back to rebuild. data() takes the item from that copy but the person's
 * fields from the orbit's own rows by index, so both must come from one load. The setters write to
 * the orbit model alone, and the rows follow when its signals come back.
 */
#include "app/firstrunviews/alone_list_model.h"

#include <algorithm>
#include <unordered_map>

#include "app/core/qt_name.h"
#include "app/dailyviews/daily_text.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "people/base/number_format.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/firstrun/mac_first_copy.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

namespace {

using DailyText::of;

// Searching means a text left once spaces and tabs are trimmed (newlines count as text).
bool searching(const std::string& search) {
    return search.find_first_not_of(" \t") != std::string::npos;
}

// An item's key among the items of one list: bands by their letter, people by their row id.
std::string keyOf(const MacAloneItem& item) {
    // The prefix keeps a band apart from a person whose row id is the same text: band "A" gets a
    // key of two characters, row id "A" stays as it is.
    return item.band ? "\x01" + *item.band : item.rowID;
}

}  // namespace

MacAloneListModel::MacAloneListModel(MacModel* model, QObject* parent)
    : QAbstractListModel(parent), model_(model) {
    connect(model_, &MacModel::orbitChanged, this, [this] {
        watchOrbit();
        rebuild();
    });
    // Covers an orbit model that already exists. No view is counted yet, so this rebuild leaves
    // the list empty.
    watchOrbit();
    rebuild();
}

void MacAloneListModel::setClock(Clock clock) {
    clock_ = std::move(clock);
    // The last-talked texts are worked out in data() from the clock and zone, so the reset is what
    // makes a view ask for them again.
    rebuild();
}

QObject* MacAloneListModel::orbitObject() const {
    return model_->orbit();
}

QString MacAloneListModel::readProblem() const {
    const MacOrbitModel* orbit = model_->orbit();
    return orbit && orbit->ready() ? orbit->readProblem() : QString();
}

QString MacAloneListModel::contactsProblem() const {
    const MacOrbitModel* orbit = model_->orbit();
    return orbit ? orbit->contactsProblemLine() : QString();
}

void MacAloneListModel::setTimeZone(std::string zone) {
    timeZone_ = std::move(zone);
    rebuild();
}

void MacAloneListModel::watchOrbit() {
    MacOrbitModel* orbit = model_->orbit();
    // orbitChanged may come with the same orbit model; connecting it again would run rebuild twice
    // for each load.
    if (orbit == watched_) return;
    watched_ = orbit;
    if (!orbit) return;
    connect(orbit, &MacOrbitModel::loaded, this, &MacAloneListModel::rebuild);
    connect(orbit, &MacOrbitModel::aloneChanged, this, &MacAloneListModel::refilter);
}

void MacAloneListModel::rebuild() {
    beginResetModel();
    MacOrbitModel* orbit = model_->orbit();
    // Without a view or a loaded orbit model the rows are dropped, so a load that comes while
    // nothing is drawn never asks for aloneList().
    if (views_ > 0 && orbit && orbit->ready()) {
        items_ = orbit->aloneList().items;
        builtFrom_ = orbit;
        builtToken_ = orbit->shownToken();
        builtSort_ = orbit->aloneSort();
        builtSearch_ = orbit->aloneSearch();
    } else {
        items_.clear();
        // With no source noted, builtFromNow and refilter both refuse the rows, whatever token,
        // sort and search are left from before.
        builtFrom_ = nullptr;
    }
    endResetModel();
    // Sent after the reset has ended, so a handler that reads the rows finds the finished list.
    Q_EMIT changed();
}

// The search has to match here, though refilter leaves it out: there a different search is spliced
// in, here the rows would be shown again as they are.
bool MacAloneListModel::builtFromNow() const {
    const MacOrbitModel* orbit = model_->orbit();
    return orbit && orbit->ready() && orbit == builtFrom_ && orbit->shownToken() == builtToken_ &&
           orbit->aloneSort() == builtSort_ && orbit->aloneSearch() == builtSearch_;
}

void MacAloneListModel::viewShown(bool shown) {
    const bool wasShown = views_ > 0;
    // Held at zero, so one "gone" too many doesn't swallow the next arrival: 0 stays 0, and the
    // next view makes it 1.
    views_ = std::max(0, views_ + (shown ? 1 : -1));
    // Only the step between none and one goes on; 1 to 2 ends here. That step must end in
    // changed() on either path, because shown() answers 0 without a view.
    if (wasShown == (views_ > 0)) return;
    // The first view takes the rows, unless it is given back the ones the last view drew and
    // they are still the orbit's. After the last view they stay until they change, which then
    // lets them go rather than take new ones: once a phone is paired no view comes back.
    if (views_ > 0 && !builtFromNow())
        rebuild();
    else
        Q_EMIT changed();
}

void MacAloneListModel::refilter() {
    MacOrbitModel* orbit = model_->orbit();
    // spliceTo stands last because it moves rows as it answers; the tests before it make sure both
    // lists index the same load in the same sort.
    if (views_ == 0 || !orbit || !orbit->ready() || orbit != builtFrom_ ||
        orbit->shownToken() != builtToken_ || !(orbit->aloneSort() == builtSort_) ||
        !spliceTo(orbit->aloneList().items)) {
        rebuild();
        return;
    }
    Q_EMIT changed();
    Q_EMIT refiltered();
}

// Works in two passes: the first only compares and may give up, the second moves rows and can't
// refuse. With old items A, ann, B, bob and next B, bob, `from` becomes 2, 3: rows 0 to 1 are
// removed and the other two stay.
bool MacAloneListModel::spliceTo(std::vector<MacAloneItem> next) {
    constexpr std::size_t absent = static_cast<std::size_t>(-1);
    std::unordered_map<std::string, std::size_t> oldAt;
    oldAt.reserve(items_.size());
    // A key held twice has no single old place to map to, so the caller resets instead.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!oldAt.emplace(keyOf(items_[i]), i).second) return false;
    // Where each new item stands in the old list; the items both lists hold must keep one order.
    std::vector<std::size_t> from(next.size(), absent);
    std::size_t last = 0;
    // Needed because `last` starts at 0: without it a first match at old place 0 would be refused
    // as out of order.
    bool any = false;
    for (std::size_t j = 0; j < next.size(); ++j) {
        const auto found = oldAt.find(keyOf(next[j]));
        if (found == oldAt.end()) continue;
        // Old places must strictly rise. Places 2, 3, 0 fail at the 0, and an equal place means
        // `next` holds the same old item twice.
        if (any && found->second <= last) return false;
        from[j] = last = found->second;
        any = true;
    }

    // Rows are next_'s first nextDone_ items, then the old ones from oldDone_; each step below
    // moves that split with one removal or insertion of a run.
    next_ = std::move(next);
    // Views may ask for rows while the insert and remove signals run, so from here rowCount and
    // itemAt answer from the split. At 0 and 0 the split is exactly the old list.
    splicing_ = true;
    nextDone_ = 0;
    oldDone_ = 0;
    // Removes the old items from oldDone_ up to, but not including, `end`. Qt takes the last row
    // inclusively, hence the -1: with nextDone_ 1, oldDone_ 1 and end 3, rows 1 to 2 go.
    const auto removeOldUpTo = [this](std::size_t end) {
        if (end <= oldDone_) return;
        const int first = static_cast<int>(nextDone_);
        beginRemoveRows({}, first, first + static_cast<int>(end - oldDone_) - 1);
        // Moved between begin and end, so that the row count changes exactly where Qt expects it
        // to.
        oldDone_ = end;
        endRemoveRows();
    };
    for (std::size_t j = 0; j < next_.size();) {
        if (from[j] != absent) {
            // Once the old items before it are gone, the kept item is the next old one. Both
            // counters then step together, so its row number and the row count stay the same and
            // no signal is needed.
            removeOldUpTo(from[j]);
            ++nextDone_;
            ++oldDone_;
            ++j;
            continue;
        }
        // Neighbouring new items go in as one insertion, not one signal each.
        std::size_t run = j;
        while (run < next_.size() && from[run] == absent) ++run;
        const int first = static_cast<int>(nextDone_);
        beginInsertRows({}, first, first + static_cast<int>(run - j) - 1);
        nextDone_ += run - j;
        endInsertRows();
        j = run;
    }
    // Old items behind the last kept one are still there and go now.
    removeOldUpTo(items_.size());
    // The split now holds all of next_ and nothing of items_, so taking next_ over and ending the
    // splice changes no row.
    items_ = std::move(next_);
    next_.clear();
    splicing_ = false;
    return true;
}

const MacAloneItem& MacAloneListModel::itemAt(std::size_t row) const {
    if (!splicing_) return items_[row];
    // With nextDone_ 2 and oldDone_ 5, row 1 is next_[1] and row 3 is items_[6]. The row isn't
    // checked here; data() does that first.
    return row < nextDone_ ? next_[row] : items_[oldDone_ + (row - nextDone_)];
}

int MacAloneListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(splicing_ ? nextDone_ + (items_.size() - oldDone_) : items_.size());
}

QVariant MacAloneListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    // Relies on the enum's order: a role added before KindRole or after CrewsRole would get no
    // data.
    if (role < KindRole || role > CrewsRole) return {};
    const MacAloneItem& item = itemAt(static_cast<std::size_t>(index.row()));
    if (role == KindRole) return item.isBand() ? QStringLiteral("band") : QStringLiteral("person");
    // A band has only a kind and a letter; the other roles give an empty text.
    if (item.isBand()) return role == LetterRole ? of(*item.band) : QVariant(QString());
    const MacOrbitModel* orbit = model_->orbit();
    // The items index the orbit's rows of the same load: a reload resets this model with them.
    if (!orbit || item.index >= orbit->rows().size()) return QString();
    const MacPersonRow& row = orbit->rows()[item.index];
    switch (role) {
        case RowIdRole:
            return of(row.id);
        case NameRole:
            return QtText::drawnName(row.name);
        case InitialsRole:
            return of(MacOrbitMapLayout::initials(row.name));
        case HasPhotoRole:
            return row.details.photo.has_value();
        case LastRole:
            return of(MacFirstCopy::lastTalked(row.lastDay, row.lastAt, clock_(), timeZone_));
        case MessagesRole:
            return of(formatWholeNumber(row.msgsTotal));
        case CallsRole:
            return of(formatWholeNumber(row.callsTotal));
        case CrewsRole:
            return of(MacFirstCopy::crewsCell(row.crews, row.details.groups));
        default:
            return QString();
    }
}

QHash<int, QByteArray> MacAloneListModel::roleNames() const {
    return {{KindRole, "kind"},       {LetterRole, "letter"},     {RowIdRole, "rowId"},
            {NameRole, "name"},       {InitialsRole, "initials"}, {HasPhotoRole, "hasPhoto"},
            {LastRole, "lastTalked"}, {MessagesRole, "messages"}, {CallsRole, "calls"},
            {CrewsRole, "crews"}};
}

AloneListWords MacAloneListModel::words() const {
    AloneListWords words;
    words.title = of(MacPeopleCopy::title);
    words.searchPrompt = of(MacPeopleCopy::searchPrompt);
    words.loading = of(MacPeopleCopy::loading);
    words.emptyTitle = of(MacPeopleCopy::emptyTitle);
    words.noMatches = of(MacPeopleCopy::noMatches);
    words.emptyBody = of(MacFirstCopy::emptyBody);
    words.colCrews = of(MacFirstCopy::colCrews);
    return words;
}

bool MacAloneListModel::ready() const {
    const MacOrbitModel* orbit = model_->orbit();
    return orbit && orbit->ready();
}

bool MacAloneListModel::readWithSignals() const {
    const MacOrbitModel* orbit = model_->orbit();
    return orbit && orbit->readWithSignals();
}

int MacAloneListModel::total() const {
    const MacOrbitModel* orbit = model_->orbit();
    return orbit ? static_cast<int>(orbit->people()) : 0;
}

int MacAloneListModel::shown() const {
    MacOrbitModel* orbit = model_->orbit();
    // Tested in this order, so that asking for the count doesn't ask for the list while no view
    // draws it.
    return views_ > 0 && orbit && orbit->ready() ? static_cast<int>(orbit->aloneList().shown) : 0;
}

QString MacAloneListModel::countLine() const {
    const MacOrbitModel* orbit = model_->orbit();
    if (!orbit) return {};
    return of(MacFirstCopy::title(total(), shown(), orbit->aloneSort(), searching(orbit->aloneSearch())));
}

QString MacAloneListModel::search() const {
    const MacOrbitModel* orbit = model_->orbit();
    return orbit ? of(orbit->aloneSearch()) : QString();
}

void MacAloneListModel::setSearch(const QString& text) {
    if (MacOrbitModel* orbit = model_->orbit()) orbit->setAloneSearch(text.toStdString());
}

QString MacAloneListModel::sortKey() const {
    const MacOrbitModel* orbit = model_->orbit();
    return of(rawValue(orbit ? orbit->aloneSort().key : MacAloneSort::Key::person));
}

bool MacAloneListModel::showsSignalsOff() const {
    const MacOrbitModel* orbit = model_->orbit();
    // With nobody to show, body() says "noAccess" instead, so the line and that state don't appear
    // together.
    return orbit && orbit->ready() && !orbit->readWithSignals() && orbit->people() > 0;
}

QString MacAloneListModel::body() const {
    const MacOrbitModel* orbit = model_->orbit();
    // Must come before the count of people: zero people before the load has finished would
    // otherwise read as "empty" or "noAccess".
    if (!orbit || !orbit->ready()) return QStringLiteral("loading");
    if (orbit->people() == 0)
        return orbit->readWithSignals() ? QStringLiteral("empty") : QStringLiteral("noAccess");
    return QStringLiteral("table");
}

QVariantMap MacAloneListModel::widestHeaders() const {
    QVariantMap headers;
    // Each column is worded as if it were the sorted one, in both directions, so the result
    // doesn't depend on the current sort and can be a constant property.
    for (const auto key : {MacAloneSort::Key::last, MacAloneSort::Key::messages, MacAloneSort::Key::calls})
        headers.insert(of(rawValue(key)),
                       QStringList{of(MacFirstCopy::header(key, MacAloneSort{key, false})),
                                   of(MacFirstCopy::header(key, MacAloneSort{key, true}))});
    headers.insert(QStringLiteral("crews"), QStringList{of(MacFirstCopy::colCrews)});
    return headers;
}

QVariantMap MacAloneListModel::widestCells() const {
    // Each wording of the last-talked cell with its longest count (two digits of years).
    QStringList last;
    const Date now = clock_();
    // Going back by 86400 seconds a day in UTC, which has no daylight saving, keeps each step a
    // whole calendar day; 99 * 365 is 36,135 days.
    for (const int daysAgo : {1, 6, 13, 55, 364, 729, 99 * 365})
        last << of(MacFirstCopy::lastTalked(std::nullopt, now.adding(-86400.0 * daysAgo), now, "UTC"));
    // Taken over all the orbit's rows, not the searched list in items_, so a search alone doesn't
    // change the widths.
    std::int64_t messages = 0;
    std::int64_t calls = 0;
    if (const MacOrbitModel* orbit = model_->orbit())
        for (const MacPersonRow& row : orbit->rows()) {
            messages = std::max(messages, row.msgsTotal);
            calls = std::max(calls, row.callsTotal);
        }
    return {{"last", last},
            {"messages", QStringList{of(formatWholeNumber(messages))}},
            {"calls", QStringList{of(formatWholeNumber(calls))}},
            {"crews", QStringList{}}};
}

QString MacAloneListModel::header(const QString& key) const {
    const auto column = macAloneSortKeyFromRaw(key.toStdString());
    if (!column) return {};
    const MacOrbitModel* orbit = model_->orbit();
    return of(MacFirstCopy::header(*column, orbit ? orbit->aloneSort() : MacAloneSort::aToZ()));
}

QString MacAloneListModel::spokenHeader(const QString& key) const {
    const auto column = macAloneSortKeyFromRaw(key.toStdString());
    if (!column) return {};
    const MacOrbitModel* orbit = model_->orbit();
    return of(MacFirstCopy::spokenHeader(*column, orbit ? orbit->aloneSort() : MacAloneSort::aToZ()));
}

void MacAloneListModel::sortBy(const QString& key) {
    const auto column = macAloneSortKeyFromRaw(key.toStdString());
    MacOrbitModel* orbit = model_->orbit();
    // A text that is no sort key, or a press before the orbit model exists, changes nothing.
    if (!column || !orbit) return;
    orbit->setAloneSort(orbit->aloneSort().clicked(*column));
}

void MacAloneListModel::open(const QString& rowId) {
    if (MacOrbitModel* orbit = model_->orbit()) orbit->setOpenPerson(rowId.toStdString());
}

void MacAloneListModel::openPermissions() {
    model_->go(MacNav::Place{MacPage::setup, NavSetupRow::permissions});
}

}  // namespace plimsy
