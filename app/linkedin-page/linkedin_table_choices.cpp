// The LinkedIn table's choices: a filter, sort or header change rebuilds the list; the table's
// header and widths are kept in the state folder.
#include "app/linkedin-page/linkedin_table_choices.h"

#include <exception>
#include <set>
#include <utility>

#include "app/linkedin-page/linkedin_field.h"

#include "signals/shell/save_failure.h"

namespace plimsy {

LinkedInTableChoices::LinkedInTableChoices(const std::filesystem::path& stateDir, Notices notices)
    : notices_(std::move(notices)), tableStore_(LinkedInTableStore::inStateDir(stateDir)) {
    // Assigned directly, so loading the kept state tells no notice and asks for no rebuild.
    table_ = tableStore_.load();
}

void LinkedInTableChoices::setFilter(LinkedInListFilter value) {
    const LinkedInListFilter old = filter_;
    storeField(filter_, std::move(value), notices_.filterChanged);
    filterChangedFrom(old);
}

void LinkedInTableChoices::setSort(LinkedInListSort value) {
    const LinkedInListSort old = sort_;
    storeField(sort_, value, notices_.sortChanged);
    sortChangedFrom(old);
}

void LinkedInTableChoices::setTable(LinkedInTableState value) {
    const auto old = table_.header;
    storeField(table_, std::move(value), notices_.tableChanged);
    tableChangedFrom(old);
}

void LinkedInTableChoices::hold(const std::string& url) {
    // Holding replaces the rows held before: hold("b") after hold("a") leaves only b. A row
    // already held alone changes nothing and causes no rebuild.
    if (filter_.held == std::set<std::string>{url}) return;
    LinkedInListFilter next = filter_;
    next.held = {url};
    setFilter(std::move(next));
}

void LinkedInTableChoices::release(const std::string& url) {
    if (!filter_.held.count(url)) return;
    LinkedInListFilter next = filter_;
    next.held.erase(url);
    setFilter(std::move(next));
}

void LinkedInTableChoices::filterChangedFrom(const LinkedInListFilter& old) {
    if (filter_ == old) return;
    LinkedInListFilter newBare = filter_, oldBare = old;
    newBare.held.clear();
    oldBare.held.clear();
    // A hold lasts only while the rest of the filter stands: when another part changes and the
    // held set came through unchanged, the hold is dropped and filterChanged is told again. With
    // {a} held, a new filter that still carries {a} ends with none held. hold() alters only the
    // held set, so its row stays.
    if (newBare != oldBare && !filter_.held.empty() && filter_.held == old.held) {
        filter_.held.clear();
        notices_.filterChanged();
    }
    rebuild();
}

// With a header sort in force, the header is cleared and tableChangedFrom does the rebuild and the
// save; without one, the list is rebuilt here. Either way it is rebuilt once.
void LinkedInTableChoices::sortChangedFrom(LinkedInListSort old) {
    if (sort_ == old) return;
    if (!table_.header) {
        rebuild();
        return;
    }
    const auto oldHeader = table_.header;
    table_.header.reset();
    notices_.tableChanged();
    tableChangedFrom(oldHeader);
}

void LinkedInTableChoices::tableChangedFrom(const std::optional<LinkedInHeaderSort>& old) {
    if (table_.header == old) return;
    // Rebuilt before the save, so a failed save leaves the list already in its new order.
    rebuild();
    try {
        tableStore_.save(table_);
    } catch (const std::exception&) {
        // The state stays in memory, said on the page; the next change tries again.
        if (notices_.notRemembered)
            notices_.notRemembered(SaveFailureCopy::notSaved(SaveFailureCopy::viewNotRemembered,
                                                             saveFailureOf(std::current_exception())));
    }
}

void LinkedInTableChoices::clickHeader(LinkedInColumn column) {
    // The click's result depends on the header sort before it, which is also what tableChangedFrom
    // compares with, so it is copied before being overwritten.
    const auto old = table_.header;
    table_.header = LinkedInHeaderSort::clicked(column, old);
    notices_.tableChanged();
    tableChangedFrom(old);
}

void LinkedInTableChoices::setColumnWidth(LinkedInColumn column, std::optional<double> width) {
    const auto old = table_.header;
    table_.set(column, width);
    notices_.tableChanged();
    tableChangedFrom(old);
}

}  // namespace plimsy
