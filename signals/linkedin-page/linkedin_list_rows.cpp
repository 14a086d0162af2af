/*
 * Lists a whole row vector in its own order and compares two lists by the rows they show.
 */
#include "signals/linkedin-page/linkedin_list_rows.h"

#include <numeric>

namespace plimsy {

LinkedInListRows::LinkedInListRows(std::vector<LinkedInListRow> rows)
    : source_(std::make_shared<const std::vector<LinkedInListRow>>(std::move(rows))),
      order_(source_->size()) {
    std::iota(order_.begin(), order_.end(), std::uint32_t{0});
}

bool LinkedInListRows::operator==(const LinkedInListRows& other) const {
    if (size() != other.size()) return false;
    const bool sameSource = source_ == other.source_;
    for (std::size_t i = 0; i < size(); ++i) {
        // The same vector and position mean the same row, so the comparison of its fields is
        // skipped.
        if (sameSource && order_[i] == other.order_[i]) continue;
        if ((*this)[i] != other[i]) return false;
    }
    return true;
}

}  // namespace plimsy
