/*
 * Counts people and placed people by walking the lists on each call; no total is stored, so
 * results follow changes to the lists, and empty lists give 0.
 */
#include "people/sync/phone_only_cards.h"

namespace plimsy {

std::int64_t PhoneOnlyCards::Account::placed() const {
    std::int64_t count = 0;
    for (const Person& person : people)
        if (person.placed) ++count;
    return count;
}

std::int64_t PhoneOnlyCards::count() const {
    std::int64_t total = 0;
    for (const Account& account : accounts) total += static_cast<std::int64_t>(account.people.size());
    return total;
}

std::int64_t PhoneOnlyCards::placedCount() const {
    std::int64_t total = 0;
    for (const Account& account : accounts) total += account.placed();
    return total;
}

}  // namespace plimsy
