// The LinkedIn page model's list: rebuilt on the pool when the filter, the sort, the table's
// header or the phone's places change; the table's header and widths kept in the state folder.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <utility>

#include "signals/shell/save_failure.h"

namespace plimsy {

void LinkedInMacModel::filterChangedFrom(const LinkedInListFilter& old) {
    if (filter_ == old) return;
    LinkedInListFilter newBare = filter_, oldBare = old;
    newBare.held.clear();
    oldBare.held.clear();
    if (newBare != oldBare && !filter_.held.empty() && filter_.held == old.held) {
        filter_.held.clear();
        Q_EMIT filterChanged();
    }
    rebuild();
}

void LinkedInMacModel::sortChangedFrom(LinkedInListSort old) {
    if (sort_ == old) return;
    if (!table_.header) {
        rebuild();
        return;
    }
    const auto oldHeader = table_.header;
    table_.header.reset();
    Q_EMIT tableChanged();
    tableChangedFrom(oldHeader);
}

void LinkedInMacModel::tableChangedFrom(const std::optional<LinkedInHeaderSort>& old) {
    if (table_.header == old) return;
    rebuild();
    try {
        tableStore_.save(table_);
    } catch (const std::exception&) {
        // The state stays in memory, said on the page; the next change tries again.
        setToast(SaveFailureCopy::notSaved(SaveFailureCopy::viewNotRemembered,
                                           saveFailureOf(std::current_exception())));
    }
}

void LinkedInMacModel::clickHeader(LinkedInColumn column) {
    const auto old = table_.header;
    table_.header = LinkedInHeaderSort::clicked(column, old);
    Q_EMIT tableChanged();
    tableChangedFrom(old);
}

void LinkedInMacModel::setColumnWidth(LinkedInColumn column, std::optional<double> width) {
    const auto old = table_.header;
    table_.set(column, width);
    Q_EMIT tableChanged();
    tableChangedFrom(old);
}

void LinkedInMacModel::updatePhonePlaces() {
    const bool sameSnapshot =
        !placesSnapshot_.owner_before(snapshot_) && !snapshot_.owner_before(placesSnapshot_);
    if (sameSnapshot && !placesStale_) return;
    placesSnapshot_ = snapshot_;
    placesStale_ = false;
    auto places = LinkedInPhonePlaces::map(
        snapshot_->rows, [this](const std::vector<std::string>& keys) -> std::optional<std::vector<MacLine>> {
            auto position = phoneCards_.card(keys);
            if (!position || *position >= phoneRows_->size()) return std::nullopt;
            return (*phoneRows_)[*position].lines;
        });
    if (places == *phonePlaces_) return;
    auto old = std::exchange(
        phonePlaces_,
        std::make_shared<const std::map<std::string, std::vector<LinkedInPlace>>>(std::move(places)));
    releaseOnPool(std::move(old), {});
    Q_EMIT phonePlacesChanged();
}

void LinkedInMacModel::releaseList(std::shared_ptr<const LinkedInList> list) {
    releaseOnPool(std::move(list), {});
}

void LinkedInMacModel::rebuild() {
    if (!isOn_) return;
    const std::int64_t revision = ++listRevision_;
    std::vector<std::string> previous;
    if (!filter_.held.empty())
        for (const auto& row : list_->rows) previous.push_back(row.id());
    updatePhonePlaces();
    onPool<Compared<LinkedInList>>(
        [snapshot = snapshot_, filter = filter_, sort = sort_, previous = std::move(previous),
         header = table_.header, places = phonePlaces_, against = list_] {
            return compared(
                LinkedInListBuild::list(LinkedInListRows::Source(snapshot, &snapshot->rows), snapshot->counts,
                                        filter, sort, snapshot->options, previous, header, *places),
                against);
        },
        [revision](LinkedInMacModel& self, Compared<LinkedInList> list) {
            if (self.listRevision_ == revision)
                self.setListCompared(std::move(list));
            else
                self.releaseOnPool(std::move(list.value), std::move(list.against));
        });
}

}  // namespace plimsy
