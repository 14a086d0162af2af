// What the LinkedIn table shows and in which order, as the user chose it: the list's filter
// (with the rows held in place while they are answered), its sort, and the table's header sort
// and column widths, kept in the state folder. A choice that alters the list asks for it to be
// built again. Used on the window's thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "signals/linkedin-page/linkedin_list.h"
#include "signals/linkedin-page/linkedin_table_state.h"

namespace plimsy {

class LinkedInTableChoices {
public:
    struct Notices {
        // Told after each field really changed.
        std::function<void()> filterChanged;
        std::function<void()> sortChanged;
        std::function<void()> tableChanged;
        // The list is to be built again from the choices as they now are.
        std::function<void()> rebuild;
        // A choice that stays in force but could not be kept for next time, in the words to say.
        std::function<void(const std::string&)> notRemembered;
    };

    // Reads the table's state kept in `stateDir` (the default one when there is none).
    LinkedInTableChoices(const std::filesystem::path& stateDir, Notices notices);

    const LinkedInListFilter& filter() const { return filter_; }
    void setFilter(LinkedInListFilter value);
    LinkedInListSort sort() const { return sort_; }
    // A sort chosen clears the header's sort.
    void setSort(LinkedInListSort value);
    const LinkedInTableState& table() const { return table_; }
    void setTable(LinkedInTableState value);
    const LinkedInTableStore& tableStore() const { return tableStore_; }

    // Keeps the row where it is in the list, whatever the filter; release lets it go.
    void hold(const std::string& url);
    void release(const std::string& url);

    void clickHeader(LinkedInColumn column);
    void setColumnWidth(LinkedInColumn column, std::optional<double> width);

private:
    void filterChangedFrom(const LinkedInListFilter& old);
    void sortChangedFrom(LinkedInListSort old);
    // Rebuilds the list when the header's sort changed, and keeps the state in the state folder.
    void tableChangedFrom(const std::optional<LinkedInHeaderSort>& old);
    void rebuild() { notices_.rebuild(); }

    Notices notices_;
    LinkedInTableStore tableStore_;
    LinkedInListFilter filter_;
    LinkedInListSort sort_ = LinkedInListSort::reachBackOut;
    LinkedInTableState table_;
};

}  // namespace plimsy
