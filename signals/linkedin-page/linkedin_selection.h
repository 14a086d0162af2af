// The selection of LinkedIn table rows: click, shift-click from the last clicked row, select all.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plimsy {

struct LinkedInSelection {
    std::set<std::string> ids;  // profile addresses
    std::optional<std::string> anchor;

    std::size_t count() const { return ids.size(); }
    bool isEmpty() const { return ids.empty(); }
    bool contains(const std::string& id) const { return ids.count(id) > 0; }

    // With shift and an anchor both shown in `order`, adds the range between them; otherwise
    // toggles the row. The clicked row becomes the anchor either way.
    void click(const std::string& id, bool shift, const std::vector<std::string>& order);
    // Exactly these ids; the last becomes the anchor.
    void selectAll(const std::vector<std::string>& all);
    void clear();
    // The selected ones of `order`, in its order.
    std::vector<std::string> picked(const std::vector<std::string>& order) const;

    bool operator==(const LinkedInSelection&) const = default;
};

}  // namespace plimsy
