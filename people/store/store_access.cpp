// Contacts and calendar access, onboarding flags and the contacts and calendar imports of a
// store that owns no real address book: access is granted unless simulated otherwise, and an
// import brings back the book the store was built with.
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// contactsSim_ holds a pair: the access in force now, and the access a request will lead to. Until
// it is set, access is full.
ContactsAccess InMemoryOrbitRepository::contactsAccess() noexcept {
    std::lock_guard lock(mutex_);
    return contactsSim_ ? contactsSim_->first : ContactsAccess::full;
}

CalendarAccess InMemoryOrbitRepository::calendarAccess() noexcept {
    return CalendarAccess::full;
}

ContactsAccess InMemoryOrbitRepository::requestContactsAccess() noexcept {
    std::lock_guard lock(mutex_);
    if (!contactsSim_) return ContactsAccess::full;
    // Only an undecided state moves to the planned answer, so a second request gives the same
    // result as the first. After simulating notDetermined then full, a reading gives notDetermined
    // until the first request, and full from then on.
    if (contactsSim_->first == ContactsAccess::notDetermined) contactsSim_->first = contactsSim_->second;
    return contactsSim_->first;
}

CalendarAccess InMemoryOrbitRepository::requestCalendarAccess() noexcept {
    return CalendarAccess::full;
}

void InMemoryOrbitRepository::simulateContactsAccess(ContactsAccess now, ContactsAccess afterRequest) {
    std::lock_guard lock(mutex_);
    contactsSim_ = std::pair{now, afterRequest};
}

OnboardingFlags InMemoryOrbitRepository::onboardingFlags() {
    std::lock_guard lock(mutex_);
    return onboarding_;
}

void InMemoryOrbitRepository::setOnboardingFlags(const OnboardingFlags& flags) {
    std::lock_guard lock(mutex_);
    onboarding_ = flags;
}

ContactsImportSummary InMemoryOrbitRepository::importContacts(const ImportProgressHandler& progress) {
    ContactsImportSummary summary;
    ImportProgress done;
    {
        std::lock_guard lock(mutex_);
        // The starting book comes back only when no cards are left; otherwise the import just
        // counts what is there. The inputs are restored before rerunPipeline(), and order_ is
        // counted after it.
        if (cards_.empty() && pristine_) {
            setQueue(pristine_->queue);
            seed_ = pristine_->seed;
            bookHandles_ = pristine_->bookHandles;
            bookReach_ = pristine_->bookReach;
            rerunPipeline();
        }
        const auto people = static_cast<std::int64_t>(order_.size());
        done = ImportProgress{ImportPhase::done, people, people};
        summary.access = ContactsAccess::full;
        summary.people = people;
        summary.cards = people;
        summary.containers = 1;
        summary.excluded = static_cast<std::int64_t>(exclusions_.size());
    }
    // The handler runs once the lock is released, so it may call back into the store.
    if (progress) progress(done);
    return summary;
}

CalendarImportSummary InMemoryOrbitRepository::importCalendar(const ImportProgressHandler& progress) {
    // There is no calendar to read, so progress ends at 0 of 0 and the summary's other fields keep
    // their defaults.
    if (progress) progress(ImportProgress{ImportPhase::done, 0, 0});
    CalendarImportSummary summary;
    summary.access = CalendarAccess::full;
    return summary;
}

}  // namespace plimsy
