// The phone's people of the LinkedIn page: taken off the window's thread from the orbit's rows.
#include "app/linkedin-page/linkedin_phone_people.h"

#include <utility>

namespace plimsy {

LinkedInPhonePeople::LinkedInPhonePeople(Needs needs) : needs_(std::move(needs)) {}

void LinkedInPhonePeople::setCards(LinkedInMacCards value) {
    // Every push brings the cards again: the index they replace is let go off the window's thread.
    needs_.release(std::exchange(cards_, std::make_shared<const LinkedInMacCards>(std::move(value))));
    needs_.cardsChanged();
}

void LinkedInPhonePeople::refresh(std::function<void(People)> taken) {
    std::shared_ptr<const MacSharedRows> shared = needs_.orbitRows();
    if (!shared) return;
    // Everything is worked out off the window's thread from the orbit's shared rows, compared
    // there with the rows taken last; a refresh asked for meanwhile supersedes this one.
    struct Made {
        People people;
        std::shared_ptr<const std::map<std::string, Date>> lastTalked;
        LinkedInMacCards cards;
        std::shared_ptr<const std::vector<MacPersonRow>> rows;
        bool changed = false;
    };
    const std::int64_t refresh = ++refresh_;
    needs_.onPool([this, shared = std::move(shared), before = rows_, peopleBefore = people_,
                   talkedBefore = lastTalked_, refresh,
                   taken = std::move(taken)]() mutable -> std::function<void()> {
        const std::shared_ptr<const std::vector<MacPersonRow>> rows = shared->rows();
        std::vector<LinkedInPhonePerson> people;
        people.reserve(rows->size());
        std::map<std::string, Date> lastTalked;
        std::vector<std::vector<std::string>> keys;
        keys.reserve(rows->size());
        for (const MacPersonRow& row : *rows) {
            people.push_back(LinkedInPhonePerson::fromRow(row));
            if (row.lastAt)
                for (const auto& key : row.keys) lastTalked[key] = *row.lastAt;
            keys.push_back(row.keys);
        }
        Made made;
        made.cards = LinkedInMacCards(keys);
        // The people and their last talks are made from the rows alone.
        made.changed = rows != before && *rows != *before;
        // The same people stay the ones held, as the last talks below: a push that moved a
        // placement changes the rows but not whom the connections are matched with.
        made.people = people == *peopleBefore
                          ? peopleBefore
                          : std::make_shared<const std::vector<LinkedInPhonePerson>>(std::move(people));
        // Last talks as they were stay the ones held, so that a reader who counted them sees
        // they are the same without comparing them on the window's thread.
        made.lastTalked = lastTalked == *talkedBefore
                              ? talkedBefore
                              : std::make_shared<const std::map<std::string, Date>>(std::move(lastTalked));
        made.rows = rows;
        return [this, made = std::move(made), refresh, taken = std::move(taken)]() mutable {
            if (refresh != refresh_) {
                // A newer refresh is under way: its people are the ones taken.
                needs_.release(std::move(made.people));
                needs_.release(std::move(made.rows));
                needs_.release(std::move(made.lastTalked));
                return;
            }
            needs_.release(std::exchange(people_, made.people));
            needs_.release(std::exchange(rows_, std::move(made.rows)));
            needs_.release(std::exchange(lastTalked_, std::move(made.lastTalked)));
            if (made.changed) needs_.peopleChanged();
            setCards(std::move(made.cards));
            taken(std::move(made.people));
        };
    });
}

const MacPersonRow* LinkedInPhonePeople::findCard(const std::vector<std::string>& keys) const {
    const std::optional<std::size_t> position = cards_->card(keys);
    if (!position || *position >= rows_->size()) return nullptr;
    return &(*rows_)[*position];
}

std::optional<MacPersonRow> LinkedInPhonePeople::cardOf(const std::vector<std::string>& keys) const {
    const MacPersonRow* card = findCard(keys);
    if (!card) return std::nullopt;
    return *card;
}

std::vector<MacPersonRow> LinkedInPhonePeople::othersThan(const std::vector<std::vector<std::string>>& keys,
                                                          const std::vector<std::string>& besides) const {
    std::vector<MacPersonRow> others;
    for (std::size_t index : cards_->others(keys, cards_->card(besides)))
        if (index < rows_->size()) others.push_back((*rows_)[index]);
    return others;
}

std::function<std::map<std::string, std::string>()> LinkedInPhonePeople::companiesByKey() const {
    return [rows = rows_, cards = cards_] {
        std::map<std::string, std::string> companies;
        for (const MacPersonRow& row : *rows)
            for (const auto& key : row.keys)
                if (!cards->isShared(key)) companies[key] = row.company;
        return companies;
    };
}

LinkedInPhonePeople::CardLines LinkedInPhonePeople::cardLines() const {
    return [rows = rows_,
            cards = cards_](const std::vector<std::string>& keys) -> std::optional<std::vector<MacLine>> {
        const std::optional<std::size_t> position = cards->card(keys);
        if (!position || *position >= rows->size()) return std::nullopt;
        return (*rows)[*position].lines;
    };
}

}  // namespace plimsy
