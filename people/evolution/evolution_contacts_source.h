// The desktop's own address books (Evolution Data Server) as a ContactsSource.
//
// A contact's identifier is its address book's id, "/", and the contact's own id, so the
// same card copied into two books stays two contacts. The desktop has no "changes since"
// call: a history token is a snapshot of every contact's revision mark (a digest of its
// card), and a change read compares the present with it, then folds the differences as a
// change history would. So a contact added and removed again between two reads is not
// reported at all: the caller never knew it.
#pragma once

#include <memory>

#include "people/contacts/contacts_source.h"

namespace plimsy {

class EvolutionContactsSource : public ContactsSource {
public:
    // Connects on first use, not here; safe to make without a running service.
    EvolutionContactsSource();
    ~EvolutionContactsSource() override;

    // Full when the desktop's source registry answers, denied when no service runs. The
    // desktop asks no one, so a request answers the same.
    ContactsAccess access() override;
    ContactsAccess requestAccess() override;

    // The enabled address books. Throws EvolutionError, as do all reads below.
    std::vector<SourceAccountRecord> containers() override;
    std::vector<std::string> identifiers() override;
    std::vector<ContactRecord> records(const std::vector<std::string>& ids) override;
    // The desktop does not unify cards: both answer the contacts of one book.
    std::vector<std::string> unifiedIdentifiers(const std::string& container) override;
    std::vector<std::string> cardIdentifiers(const std::string& container) override;

    // Nothing when the service does not answer.
    std::optional<Bytes> currentHistoryToken() override;
    // A token this source cannot read counts as a reset of the history. Never throws; a
    // failure is "domain code" in the error.
    ContactChanges changes(const std::optional<Bytes>& since) override;
    // The photo's bytes as stored, inline or in a local file the service keeps.
    std::optional<Bytes> thumbnail(const std::string& id) override;
    // Labels in words ("mobile", "home fax") from the vCard's TYPE values.
    std::vector<ReachHandle> reachHandles(const std::string& id) override;
    // Each address's locality and region.
    std::map<std::string, std::vector<PostalPlace>> postalPlaces(
        const std::vector<std::string>& ids) override;

private:
    struct Rep;
    std::unique_ptr<Rep> rep_;
};

}  // namespace plimsy
