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
    // The phone's places of the rows are found again with the list, on the pool, when the snapshot
    // or the phone's cards changed since the places held were found: every push brings the cards
    // again, and walking every connection's card there cost the window each time.
    std::shared_ptr<const LinkedInSnapshot> snapshot = loads_.shared();
    const bool sameSnapshot =
        !placesSnapshot_.owner_before(snapshot) && !snapshot.owner_before(placesSnapshot_);
    LinkedInPhonePeople::CardLines lines;
    if (!sameSnapshot || placesCards_ != cardsWritten_) lines = phonePeople_.cardLines();
    using Places = std::shared_ptr<const std::map<std::string, std::vector<LinkedInPlace>>>;
    struct Built {
        LinkedInCompared<LinkedInList> list;
        Places places;         // the places the list was built with
        bool found = false;    // found again, for the snapshot and the cards as asked
        bool changed = false;  // and they differ from those held as asked
    };
    onPool<Built>(
        [snapshot, filter = filter, sort = choices_.sort(), previous = std::move(previous),
         header = choices_.table().header, places = phonePlaces_, lines = std::move(lines), against = list_] {
            Built built;
            built.places = places;
            if (lines) {
                built.found = true;
                auto found = LinkedInPhonePlaces::map(snapshot->rows, lines);
                if (found != *places) {
                    built.places = std::make_shared<const std::map<std::string, std::vector<LinkedInPlace>>>(
                        std::move(found));
                    built.changed = true;
                }
            }
            built.list = LinkedInCompared<LinkedInList>::of(
                LinkedInListBuild::list(LinkedInListRows::Source(snapshot, &snapshot->rows), snapshot->counts,
                                        filter, sort, snapshot->options, previous, header, *built.places),
                against);
            return built;
        },
        [revision, snapshot, cards = cardsWritten_](LinkedInMacModel& self, Built built) {
            if (self.listRevision_ != revision) {
                // A newer build finds its own places.
                self.releaseOnPool(std::move(built.list.value), std::move(built.list.against));
                if (built.changed) self.releaseOnPool(std::move(built.places), {});
                return;
            }
            if (built.found) {
                self.placesSnapshot_ = snapshot;
                self.placesCards_ = cards;
            }
            if (built.changed) {
                self.releaseOnPool(std::exchange(self.phonePlaces_, std::move(built.places)), {});
                Q_EMIT self.phonePlacesChanged();
            }
            self.setListCompared(std::move(built.list));
        });
}

}  // namespace plimsy
