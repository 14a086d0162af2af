/*
 * Derives the key of a number, splits unsaved numbers into waiting and deferred, and codes group
 * threads as JSON. The split compares ids as given and does not derive keys, so ids and card
 * handles must already be in the same form.
 */
#include "people/repository/unsaved_pile.h"

#include <algorithm>

#include "people/cards/new_person_keypad.h"
#include "people/handles/handle_normalizer.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::optional<std::string> UnsavedNumber::key(std::string_view number) {
    if (auto phone = HandleNormalizer::phone(number)) return phone;
    auto typed = NewPersonKeypad::digits(number);
    if (typed.empty()) return std::nullopt;
    return typed;
}

std::string UnsavedNumber::display() const {
    return NewPersonKeypad::display(number);
}

UnsavedPile UnsavedPile::make(const std::vector<UnsavedNumber>& numbers,
                              const std::set<std::string>& cardHandles) {
    UnsavedPile pile;
    std::set<std::string> taken;
    for (const auto& number : numbers) {
        // insert reports a repeated id, so the first entry also decides the list: if it is
        // deferred, a later copy without a deferral is dropped.
        if (cardHandles.contains(number.id) || !taken.insert(number.id).second) continue;
        (number.deferredAt ? pile.deferred : pile.waiting).push_back(number);
    }
    std::stable_sort(pile.deferred.begin(), pile.deferred.end(),
                     [](const UnsavedNumber& a, const UnsavedNumber& b) {
                         // deferredAt can be dereferenced because only numbers that have one were
                         // put in this list.
                         return a.deferredAt->secondsSince1970 > b.deferredAt->secondsSince1970;
                     });
    return pile;
}

namespace {
using namespace recordform;
const Form<UnsavedThread> unsavedThreadForm{
    {"id", &UnsavedThread::id, text},
    {"name", &UnsavedThread::name, text},
    {"people", &UnsavedThread::people, integer},
};
}  // namespace

PLIMSY_RECORD_JSON(UnsavedThread, unsavedThreadForm)

}  // namespace plimsy
