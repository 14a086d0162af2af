/*
 * Builds the Reconnect page from the host's state, the outreach book and a directory joined from
 * orbit and LinkedIn rows. refresh() reads the first two on readers_, and applyRead() lands them
 * back on the model's thread. rebuildPage() then starts a join on joiner_ when the directory's
 * token has changed, and buildPage() makes the page from what is held. revision_ and joins_ number
 * the reads and joins, so a result overtaken by a later one is dropped. setMac() must come first:
 * without it refresh() and rebuild() do nothing.
 */
#include "app/reconnect/mac_reconnect_model.h"

#include <QMetaObject>

#include <set>

#include "people/base/crypto.h"
#include "people/linkedin/linkedin_host_store.h"
#include "signals/reconnect/mac_reconnect_lines.h"

namespace plimsy {

// Subject keys in order, then the kind: keys a and b for business give a,b|business. The same
// subjects in another order give another id.
std::string MacReconnectModel::PickerTarget::id() const {
    std::string text;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        if (i > 0) text += ",";
        text += subjects[i].key();
    }
    text += kind == ReconnectPicker::Kind::personal ? "|personal" : "|business";
    return text;
}

MacReconnectModel::MacReconnectModel(QObject* parent) : QObject(parent) {
    // Refreshes may overlap; each read is short.
    readers_.setMaxThreadCount(4);
    // One thread apiece, so neither acts nor joins overlap. The joins rely on it: a queued one
    // starts after the last has ended and can then see it was overtaken.
    acts_.setMaxThreadCount(1);
    joiner_.setMaxThreadCount(1);
    // What the page holds is what waits at the door: the views follow it as acts enter and leave.
    const auto followHeld = [this](const QString& act, const QString&) {
        if (act.startsWith(QLatin1String("reconnect."))) Q_EMIT heldChanged();
    };
    connect(&ActDoor::shared(), &ActDoor::entered, this, followHeld);
    connect(&ActDoor::shared(), &ActDoor::left, this, followHeld);
}

MacReconnectModel::~MacReconnectModel() {
    // A join in flight is let go: the one running finishes (a fraction of a second on the
    // largest books), those waiting are skipped.
    joins_->fetch_add(1);
    // The waits keep pool work from running on past the model. joins_ is raised first, or each
    // queued join would run in full here.
    acts_.waitForDone();
    readers_.waitForDone();
    joiner_.waitForDone();
}

// Stores the links without loading anything; refresh() does that. A link may be left empty: the
// accessors below then fall back, for instance to the system clock, a null host or a LinkedIn
// visit that sees nothing.
void MacReconnectModel::setMac(QObject* mac, MacReconnectLinks links) {
    mac_ = mac;
    links_ = std::move(links);
}

Date MacReconnectModel::now() const {
    return links_.clock ? links_.clock() : Date::now();
}

Calendar MacReconnectModel::calendar() const {
    return links_.calendar ? links_.calendar() : Calendar::current();
}

std::string MacReconnectModel::newID() const {
    return links_.newID ? links_.newID() : newUuidString();
}

std::function<std::string()> MacReconnectModel::idMaker() const {
    if (links_.newID) return links_.newID;
    return [] { return newUuidString(); };
}

std::shared_ptr<MacReconnectHost> MacReconnectModel::host() const {
    return links_.host ? links_.host() : nullptr;
}

std::shared_ptr<LinkedInHostStore> MacReconnectModel::store() const {
    return links_.store ? links_.store() : nullptr;
}

MacReconnectLinks::LinkedInVisit MacReconnectModel::linkedInVisit() const {
    // The link can be unset or can itself return an empty function; both become a visit that sees
    // nothing, so callers need no check.
    MacReconnectLinks::LinkedInVisit visit = links_.linkedInVisit ? links_.linkedInVisit() : nullptr;
    if (!visit) visit = [](const std::function<void(const LinkedInRecord&)>&) {};
    return visit;
}

void MacReconnectModel::visitLinkedIn(const std::function<void(const LinkedInRecord&)>& see) const {
    linkedInVisit()(see);
}

// ---- Loading --------------------------------------------------------------------------------

void MacReconnectModel::refresh() {
    if (!mac_) return;
    auto host = this->host();
    auto store = this->store();
    // Numbers this read. If reads 4 and 5 overlap and 4 lands last, revision_ is already 5 and 4
    // is dropped.
    const std::int64_t revision = ++revision_;
    Q_EMIT revisionChanged();
    const Date at = now();
    const Calendar cal = calendar();
    QPointer<MacReconnectModel> self(this);
    readers_.start([self, host, store, revision, at, cal] {
        Read read;
        if (host) {
            try {
                read.state = host->state();
                read.live = host->live();
            } catch (const std::exception&) {
                read = Read{};
            }
        }
        if (store) {
            try {
                read.book = store->outreachBook(at, cal);
            } catch (const std::exception&) {
                // An empty optional means the read failed, and applyRead() then keeps the earlier
                // book. Having no store is not a failure: that gives an empty book below.
                read.book.reset();
            }
        } else {
            read.book = OutreachBook{};
        }
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, revision, read = std::move(read)]() mutable {
                if (!self || self->revision_ != revision) return;
                self->applyRead(std::move(read));
            },
            Qt::QueuedConnection);
    });
}

void MacReconnectModel::applyRead(Read read) {
    MacReconnectInputs inputs;
    inputs.phone = std::move(read.state.phone);
    inputs.waiting = std::move(read.state.waiting);
    inputs.live = read.live;
    // A book that could not be read keeps the last one read, rather than emptying the page.
    if (read.book)
        inputs.book = std::move(*read.book);
    else if (inputs_)
        inputs.book = inputs_->book;
    inputs.now = now();
    inputs.calendar = calendar();
    // Shared with the joins, and copied only when it changed.
    static const std::optional<std::map<std::string, std::vector<std::string>>> noKeys;
    const auto& keys = inputs.phone ? inputs.phone->keys : noKeys;
    // Compared by content. Changed keys get a new object and the old one is left as it was,
    // because a join still running may be reading it.
    if (!phoneKeys_ || *phoneKeys_ != keys)
        phoneKeys_ =
            std::make_shared<const std::optional<std::map<std::string, std::vector<std::string>>>>(keys);
    inputs_ = std::move(inputs);
    setLive(read.live);
    rebuild();
}

// A short stamp of what the directory is joined from: the orbit's token, then the counts of
// LinkedIn rows, phone keys and book members. With no orbit token, 120 rows, no phone keys and 7
// members it reads -|120|-1|7; an empty key map would give 0 in place of -1.
std::string MacReconnectModel::makeDirectoryToken() const {
    std::string token;
    const std::optional<std::string> orbit = links_.orbitToken ? links_.orbitToken() : std::nullopt;
    token += orbit ? *orbit : "-";
    std::size_t linkedIn = 0;
    if (links_.linkedInCount)
        linkedIn = links_.linkedInCount();
    else
        visitLinkedIn([&](const LinkedInRecord&) { ++linkedIn; });
    token += "|" + std::to_string(linkedIn);
    std::int64_t keys = -1;
    if (inputs_ && inputs_->phone && inputs_->phone->keys)
        keys = static_cast<std::int64_t>(inputs_->phone->keys->size());
    token += "|" + std::to_string(keys);
    token += "|" + std::to_string(inputs_ ? inputs_->book.members.size() : 0);
    return token;
}

MacReconnectLinkedIn MacReconnectModel::linkedInOf(const LinkedInRecord& record) {
    MacReconnectLinkedIn connection;
    connection.profileURL = record.row.profileURL;
    connection.name = record.row.name;
    connection.company = record.row.company;
    connection.confirmed = record.row.match.isConfirmed();
    if (connection.confirmed) connection.matchKeys = record.matchKeys;
    connection.reason = record.row.reconnectReason;
    return connection;
}

void MacReconnectModel::rebuild() {
    rebuildPage(false);
}

// Compares the token with two others. If it is the shown directory's, the page is built now. If it
// is the running join's, that join goes on and builds the page when it lands. Otherwise a new join
// starts and overtakes the running one. With pageAtOnce the page is also built straight away from
// the directory still held.
void MacReconnectModel::rebuildPage(bool pageAtOnce) {
    if (!mac_ || !inputs_) return;
    inputs_->now = now();
    inputs_->lastSyncAt = links_.lastSyncAt ? links_.lastSyncAt() : std::nullopt;
    const std::string token = makeDirectoryToken();
    if (directoryToken_ && *directoryToken_ == token) {
        // Back to the directory shown: a join in flight for another is of no use any more.
        if (joining_) {
            joins_->fetch_add(1);
            joining_.reset();
        }
    } else if (!joining_ || *joining_ != token) {
        joinDirectory(token);
    }
    if (!joining_ || pageAtOnce) buildPage();
}

void MacReconnectModel::joinDirectory(const std::string& token) {
    // Taken here: the followed connections, the orbit's shared person rows (the worker takes
    // what the directory needs of each), and a visit of the LinkedIn rows that the worker may make.
    std::set<std::string> followed;
    for (const auto& [key, member] : inputs_->book.members) {
        auto subject = ReconnectSubject::fromKey(member.subject);
        // Lets the join keep a followed connection even when its match is not confirmed; the
        // worker looks up each row's profileURL in this set.
        if (subject && subject->isLinkedInOnly()) followed.insert(subject->text());
    }
    std::shared_ptr<const MacSharedRows> rows = links_.orbitRows ? links_.orbitRows() : nullptr;
    // Asks for changes since the rows that last landed, not since the last request. A dropped join
    // leaves landedRowsRevision_ alone, so the next one covers its changes again.
    const MacRowsChange change =
        links_.orbitRowsChange ? links_.orbitRowsChange(landedRowsRevision_) : MacRowsChange::any(0);
    MacReconnectLinks::LinkedInVisit visit = linkedInVisit();
    if (!phoneKeys_)
        phoneKeys_ = std::make_shared<const std::optional<std::map<std::string, std::vector<std::string>>>>(
            inputs_->phone ? inputs_->phone->keys : std::nullopt);
    // fetch_add returns the old count, so with joins_ at 6 this join is 7 and joins_ becomes 7
    // too. A later join makes it 8, and 7 is then skipped at its start or dropped at its landing.
    const std::int64_t join = joins_->fetch_add(1) + 1;
    joining_ = token;
    struct Joined {
        std::vector<MacReconnectLinkedIn> linkedIn;
        MacReconnectDirectory directory;
    };
    QPointer<MacReconnectModel> self(this);
    // facts_ is shared from join to join; joiner_'s single thread keeps two joins from updating it
    // at once.
    joiner_.start([self, join, joins = joins_, keys = phoneKeys_, rows = std::move(rows), change,
                   facts = facts_, visit = std::move(visit), followed = std::move(followed),
                   token]() mutable {
        if (joins->load() != join) return;  // a later join was asked before this one started
        auto joined = std::make_shared<Joined>();
        visit([&](const LinkedInRecord& record) {
            if (record.row.match.isConfirmed() || followed.contains(record.row.profileURL))
                joined->linkedIn.push_back(linkedInOf(record));
        });
        joined->directory = MacReconnectDirectory(facts->update(rows.get(), change), joined->linkedIn, *keys);
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, join, joined = std::move(joined), token, rowsRevision = change.revision]() mutable {
                // The number is checked again on the model's thread: a later join, or a return to
                // the shown directory, may have raised it since the worker started.
                if (!self || !self->joining_ || self->joins_->load() != join) return;
                self->joining_.reset();
                self->landedRowsRevision_ = rowsRevision;
                // The directory replaced is let go on the worker too: a whole directory's
                // people are many small allocations.
                std::swap(self->linkedIn_, joined->linkedIn);
                std::swap(self->directory_, joined->directory);
                self->joiner_.start([old = std::move(joined)]() mutable { old.reset(); });
                // Set before the signal, so a rebuild started by a listener can find this
                // directory current and need no second join.
                self->directoryToken_ = token;
                Q_EMIT self->directoryChanged();
                if (self->mac_ && self->inputs_) self->buildPage();
            },
            Qt::QueuedConnection);
    });
}

void MacReconnectModel::buildPage() {
    MacReconnectPage page = MacReconnect::page(*inputs_, filter_, directory_, linkedIn_);
    std::vector<ReconnectSubject> subjects;
    // Offers are sought for the subjects of page.all, while the selection below goes by page.list.
    for (const ReconnectRow& row : page.all.rows()) subjects.push_back(row.subject);
    const bool access = links_.fullDiskAccess && links_.fullDiskAccess();
    std::vector<MacPossibleTry> offers =
        MacReconnect::sawOffers(page.book, directory_, subjects, access, inputs_->now, calendar());
    // Copied out before page is moved into setPage().
    const std::vector<ReconnectRow> listed = page.list.rows();
    setPage(std::move(page));
    setOffers(std::move(offers));
    bool kept = false;
    if (selected_)
        for (const ReconnectRow& row : listed)
            if (row.subject == *selected_) kept = true;
    // The selection holds while its row is listed. If C was selected and the list is now A, B, it
    // moves to A; an empty list clears it.
    if (!kept)
        setSelected(listed.empty() ? std::nullopt : std::optional<ReconnectSubject>(listed.front().subject));
}

// ---- State ----------------------------------------------------------------------------------

void MacReconnectModel::setFilter(const ReconnectEverywhereFilter& filter) {
    const bool differs = !(filter == filter_);
    filter_ = filter;
    if (!differs) return;
    Q_EMIT filterChanged();
    rebuild();
}

void MacReconnectModel::setSelected(std::optional<ReconnectSubject> subject) {
    // Compared before the move, while the argument still has its value. The signal follows the
    // store, so listeners read the new one.
    const bool differs = subject != selected_;
    selected_ = std::move(subject);
    if (differs) Q_EMIT selectedChanged();
}

void MacReconnectModel::setToast(std::optional<Toast> toast) {
    const bool differs = toast != toast_;
    toast_ = std::move(toast);
    if (differs) Q_EMIT toastChanged();
}

void MacReconnectModel::setRemoveAsk(std::optional<RemoveAsk> ask) {
    const bool differs = ask != removeAsk_;
    removeAsk_ = std::move(ask);
    if (differs) Q_EMIT removeAskChanged();
}

void MacReconnectModel::setPicker(std::optional<PickerTarget> target) {
    const bool differs = target != picker_;
    picker_ = std::move(target);
    if (differs) Q_EMIT pickerChanged();
}

void MacReconnectModel::setPage(std::optional<MacReconnectPage> page) {
    page_ = std::move(page);
    Q_EMIT pageChanged();
}

void MacReconnectModel::setOffers(std::vector<MacPossibleTry> offers) {
    const bool differs = offers != offers_;
    offers_ = std::move(offers);
    if (differs) Q_EMIT offersChanged();
}

void MacReconnectModel::setLive(bool live) {
    if (live == live_) return;
    live_ = live;
    Q_EMIT liveChanged();
}

void MacReconnectModel::setAsk(const ReconnectSubject& subject, std::optional<MacReconnectAsk> ask) {
    if (ask)
        asks_[subject] = *ask;
    else
        asks_.erase(subject);
    Q_EMIT asksChanged();
}

// ---- Lookups --------------------------------------------------------------------------------

std::optional<ReconnectRow> MacReconnectModel::selectedRow() const {
    if (!page_ || !selected_) return std::nullopt;
    for (const auto& section : page_->list.sections)
        for (const ReconnectRow& row : section.rows)
            if (row.subject == *selected_) return row;
    return std::nullopt;
}

std::vector<MacPossibleTry> MacReconnectModel::offers(const ReconnectSubject& subject) const {
    std::vector<MacPossibleTry> found;
    const std::string key = subject.key();
    for (const MacPossibleTry& offer : offers_)
        if (offer.subject == key) found.push_back(offer);
    return found;
}

std::vector<MacPossibleTry> MacReconnectModel::offers(const std::string& topic) const {
    std::vector<MacPossibleTry> found;
    for (const MacPossibleTry& offer : offers_)
        if (offer.topic == topic) found.push_back(offer);
    return found;
}

// The page's book wins over the last one read; before either exists the answer is an empty book.
OutreachBook MacReconnectModel::shownBook() const {
    if (page_) return page_->book;
    if (inputs_) return inputs_->book;
    return {};
}

std::vector<std::string> MacReconnectModel::topicNames() const {
    std::vector<std::string> names;
    for (const OutreachTopic& topic : shownBook().topicList()) names.push_back(topic.name);
    return names;
}

std::vector<ReconnectSubject> MacReconnectModel::subjects(
    const std::vector<std::string>& linkedInURLs) const {
    if (!mac_) return {};
    const std::set<std::string> wanted(linkedInURLs.begin(), linkedInURLs.end());
    std::map<std::string, LinkedInRecord> byURL;
    visitLinkedIn([&](const LinkedInRecord& record) {
        if (wanted.contains(record.row.profileURL)) byURL.insert_or_assign(record.row.profileURL, record);
    });
    std::vector<ReconnectSubject> found;
    // One subject per URL, in the order given and with repeats kept. Of u1 and u2 with a row seen
    // for u1 alone, u1 is resolved through the directory and u2 becomes a plain LinkedIn subject.
    for (const std::string& url : linkedInURLs) {
        auto it = byURL.find(url);
        found.push_back(it != byURL.end() ? directory_.subject(linkedInOf(it->second))
                                          : ReconnectSubject::linkedIn(url));
    }
    return found;
}

// True once one confirmed connection has no business line; unconfirmed ones and URLs without a row
// don't count. No URLs or no mac also gives true, so pickerTarget() then returns nothing.
bool MacReconnectModel::lacksBusiness(const std::vector<std::string>& linkedInURLs) const {
    if (!mac_ || linkedInURLs.empty()) return true;
    const std::set<std::string> wanted(linkedInURLs.begin(), linkedInURLs.end());
    bool lacks = false;
    visitLinkedIn([&](const LinkedInRecord& record) {
        // The callback can't stop the visit, so once the answer is known the remaining records
        // return at once.
        if (lacks || !wanted.contains(record.row.profileURL) || !record.row.match.isConfirmed()) return;
        const std::optional<MacPersonRow> person = links_.phoneRow ? links_.phoneRow(record) : std::nullopt;
        bool business = false;
        if (person)
            for (const MacLine& line : person->lines)
                if (line.layer == Layer::business) business = true;
        if (!business) lacks = true;
    });
    return lacks;
}

ReconnectPicker MacReconnectModel::picker(const PickerTarget& target) const {
    ReconnectPicker::ReasonCounts counts;
    if (!target.linkedInURLs.empty() && mac_ && links_.linkedInReasons) counts = links_.linkedInReasons();
    std::vector<std::string> keys;
    for (const ReconnectSubject& subject : target.subjects) keys.push_back(subject.key());
    return ReconnectPicker(target.kind, keys, shownBook(), counts, std::nullopt);
}

std::optional<MacReconnectModel::PickerTarget> MacReconnectModel::pickerTarget(
    const std::vector<std::string>& linkedInURLs) const {
    std::vector<ReconnectSubject> found = subjects(linkedInURLs);
    // A single confirmed connection lacking a business line withholds the target for the whole
    // selection.
    if (found.empty() || lacksBusiness(linkedInURLs)) return std::nullopt;
    return PickerTarget{std::move(found), linkedInURLs, ReconnectPicker::Kind::business};
}

}  // namespace plimsy
