// The phone's people the LinkedIn page matches its connections with: taken off the window's thread
// from the orbit's shared rows, with when each handle key was last talked to and the index of the
// phone's cards by handle key; and the phone card a connection's keys lead to. Only the newest
// refresh's people are taken. Used on the window's thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "signals/cards/mac_person_row.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/linkedin-page/linkedin_mac_cards.h"
#include "signals/linkedin/linkedin_matcher.h"

namespace plimsy {

class LinkedInPhonePeople {
public:
    using People = std::shared_ptr<const std::vector<LinkedInPhonePerson>>;
    // Runs `work` off the window's thread, then what it returned on the window's thread, while
    // the page's model lives.
    using OnPool = std::function<void(std::function<std::function<void()>()> work)>;

    struct Needs {
        // The orbit's shared rows; none without an orbit.
        std::function<std::shared_ptr<const MacSharedRows>()> orbitRows;
        OnPool onPool;
        // Lets go of a large value off the window's thread.
        std::function<void(std::shared_ptr<const void> value)> release;
        // Told after the people, their last talks or the rows really changed.
        std::function<void()> peopleChanged;
        // Told after every write of the cards.
        std::function<void()> cardsChanged;
    };

    explicit LinkedInPhonePeople(Needs needs);

    const std::vector<LinkedInPhonePerson>& people() const { return *people_; }
    const std::vector<MacPersonRow>& rows() const { return *rows_; }
    // Handle key -> when it was last talked to. Shared with work off the window's thread and never
    // changed in place: a refresh that finds other dates makes new ones, and one that finds the
    // same keeps those held, so that the same dates are the same object.
    const std::map<std::string, Date>& lastTalked() const { return *lastTalked_; }
    std::shared_ptr<const std::map<std::string, Date>> sharedLastTalked() const { return lastTalked_; }
    const LinkedInMacCards& cards() const { return *cards_; }
    void setCards(LinkedInMacCards value);

    // Takes the people again from the orbit's rows (nothing without an orbit); `taken` gets them
    // once they are the ones held, unless a newer refresh was asked meanwhile. People equal to
    // those held are the same object.
    void refresh(std::function<void(People)> taken);

    // The phone card `keys` lead to: held here until the next refresh, or a copy.
    const MacPersonRow* findCard(const std::vector<std::string>& keys) const;
    std::optional<MacPersonRow> cardOf(const std::vector<std::string>& keys) const;
    // The cards the key lists lead to, in order, without the one `besides` leads to.
    std::vector<MacPersonRow> othersThan(const std::vector<std::vector<std::string>>& keys,
                                         const std::vector<std::string>& besides) const;
    // Handle key -> company of the card holding it, for keys of one card only: made by the
    // function returned, off the window's thread (it walks every row), from the rows and cards
    // held now.
    std::function<std::map<std::string, std::string>()> companiesByKey() const;
    // The lines of the phone card `keys` lead to, as findCard finds it: read by the function
    // returned, off the window's thread, from the rows and cards held now.
    using CardLines =
        std::function<std::optional<std::vector<MacLine>>(const std::vector<std::string>& keys)>;
    CardLines cardLines() const;

private:
    Needs needs_;
    // Shared with work off the window's thread, never changed in place; rows_ is the orbit's
    // shared copy.
    People people_ = std::make_shared<const std::vector<LinkedInPhonePerson>>();
    std::shared_ptr<const std::vector<MacPersonRow>> rows_ =
        std::make_shared<const std::vector<MacPersonRow>>();
    std::shared_ptr<const std::map<std::string, Date>> lastTalked_ =
        std::make_shared<const std::map<std::string, Date>>();
    // Shared with work off the window's thread, never changed in place.
    std::shared_ptr<const LinkedInMacCards> cards_ = std::make_shared<const LinkedInMacCards>();
    // Goes up with every refresh: only the newest one's people are taken.
    std::int64_t refresh_ = 0;
};

}  // namespace plimsy
