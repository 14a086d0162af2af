// The LinkedIn page model's list: rebuilt on the pool when the filter, the sort, the table's
// header (app/linkedin-page/linkedin_table_choices.h) or the phone's places change.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <utility>

namespace plimsy {

void LinkedInMacModel::clickHeader(LinkedInColumn column) {
    choices_.clickHeader(column);
}

void LinkedInMacModel::setColumnWidth(LinkedInColumn column, std::optional<double> width) {
    choices_.setColumnWidth(column, width);
}

void LinkedInMacModel::updatePhonePlaces() {
    const std::shared_ptr<const LinkedInSnapshot>& snapshot = loads_.shared();
    const bool sameSnapshot =
        !placesSnapshot_.owner_before(snapshot) && !snapshot.owner_before(placesSnapshot_);
    if (sameSnapshot && !placesStale_) return;
    placesSnapshot_ = snapshot;
    placesStale_ = false;
    auto places = LinkedInPhonePlaces::map(
        snapshot->rows, [this](const std::vector<std::string>& keys) -> std::optional<std::vector<MacLine>> {
            const MacPersonRow* card = phonePeople_.findCard(keys);
            if (!card) return std::nullopt;
            return card->lines;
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
    const LinkedInListFilter& filter = choices_.filter();
    if (!filter.held.empty())
        for (const auto& row : list_->rows) previous.push_back(row.id());
    updatePhonePlaces();
    onPool<LinkedInCompared<LinkedInList>>(
        [snapshot = loads_.shared(), filter = filter, sort = choices_.sort(), previous = std::move(previous),
         header = choices_.table().header, places = phonePlaces_, against = list_] {
            return LinkedInCompared<LinkedInList>::of(
                LinkedInListBuild::list(LinkedInListRows::Source(snapshot, &snapshot->rows), snapshot->counts,
                                        filter, sort, snapshot->options, previous, header, *places),
                against);
        },
        [revision](LinkedInMacModel& self, LinkedInCompared<LinkedInList> list) {
            if (self.listRevision_ == revision)
                self.setListCompared(std::move(list));
            else
                self.releaseOnPool(std::move(list.value), std::move(list.against));
        });
}

}  // namespace plimsy
