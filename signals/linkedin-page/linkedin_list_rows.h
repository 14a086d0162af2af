// The rows a LinkedIn list shows, in display order, without copies: positions into the
// stored rows it was built from, which it keeps alive. Read like a constant vector of rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "signals/linkedin-page/linkedin_list.h"

namespace plimsy {

// Copying a list copies the shared pointer and the positions, not the rows. A position must be
// below the source's size, as reads are unchecked. A default-made list has no source and no
// positions: it can be measured and iterated, but no element may be read.
class LinkedInListRows {
public:
    using Source = std::shared_ptr<const std::vector<LinkedInListRow>>;

    // Points at the list object, not at the stored rows, so it must not outlive the list it came
    // from. A reference taken through it lives as long as the stored rows do.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LinkedInListRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const LinkedInListRow*;
        using reference = const LinkedInListRow&;

        const_iterator() = default;
        const_iterator(const LinkedInListRows* rows, std::size_t at) : rows_(rows), at_(at) {}

        reference operator*() const { return (*rows_)[at_]; }
        pointer operator->() const { return &(*rows_)[at_]; }
        reference operator[](difference_type by) const {
            return (*rows_)[at_ + static_cast<std::size_t>(by)];
        }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            auto was = *this;
            ++at_;
            return was;
        }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) {
            auto was = *this;
            --at_;
            return was;
        }
        const_iterator& operator+=(difference_type by) {
            // The sum is made in the signed type so that `by` may be negative: 5 and -2 give 3.
            at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + by);
            return *this;
        }
        const_iterator& operator-=(difference_type by) { return *this += -by; }
        friend const_iterator operator+(const_iterator it, difference_type by) { return it += by; }
        friend const_iterator operator+(difference_type by, const_iterator it) { return it += by; }
        friend const_iterator operator-(const_iterator it, difference_type by) { return it -= by; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            // Both sides are converted before subtracting, so begin() - end() on four rows is -4
            // and not a huge unsigned number.
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        // Only positions are compared, so both iterators must come from the same list.
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        auto operator<=>(const const_iterator& other) const { return at_ <=> other.at_; }

    private:
        const LinkedInListRows* rows_ = nullptr;
        std::size_t at_ = 0;
    };

    LinkedInListRows() = default;
    // `order` holds positions into `source`.
    LinkedInListRows(Source source, std::vector<std::uint32_t> order)
        : source_(std::move(source)), order_(std::move(order)) {}
    // Every row, as given.
    explicit LinkedInListRows(std::vector<LinkedInListRow> rows);

    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // Goes from display position to stored position to row: with order_ {2, 0}, position 0 reads
    // stored row 2.
    const LinkedInListRow& operator[](std::size_t at) const { return (*source_)[order_[at]]; }
    const LinkedInListRow& front() const { return (*this)[0]; }
    // Needs a non-empty list: at size 0 the subtraction wraps to the largest index.
    const LinkedInListRow& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Equal when the same rows are listed in the same order, wherever they are kept.
    bool operator==(const LinkedInListRows& other) const;

private:
    // Must stay declared before order_: members are initialised in declaration order, and the
    // constructor from plain rows sizes order_ from source_.
    Source source_;
    std::vector<std::uint32_t> order_;
};

}  // namespace plimsy
