// An address book in memory that answers like the desktop's own: records handed over at
// construction, edits with their own change history, never a prompt, never a failure.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "people/contacts/contacts_source.h"

namespace plimsy {

class SyntheticContactsSource : public ContactsSource {
public:
    // The records answer in the order given. A contact without an entry in `containerOf`
    // belongs to the first account's container ("" when there are no accounts). Throws Error
    // ("duplicate contact identifier") when two records share an identifier.
    SyntheticContactsSource(std::vector<ContactRecord> records, std::vector<SourceAccountRecord> accounts,
                            std::map<std::string, std::vector<std::string>> containerOf,
                            ContactsAccess access);

    // Upserts, then deletes, and records the edit as one history entry under a fresh token.
    // An upserted identifier keeps its place; a new one goes last. Deleting an unknown one is
    // recorded all the same.
    void apply(const std::vector<ContactRecord>& upsert, const std::vector<std::string>& remove);

    // The access given at construction, unchanged by a request.
    ContactsAccess access() override { return access_; }
    ContactsAccess requestAccess() override { return access_; }

    std::vector<SourceAccountRecord> containers() override;
    std::vector<std::string> identifiers() override;
    // In the order asked, an identifier asked twice answered twice.
    std::vector<ContactRecord> records(const std::vector<std::string>& ids) override;
    std::vector<std::string> unifiedIdentifiers(const std::string& container) override;
    std::vector<std::string> cardIdentifiers(const std::string& container) override;

    // The decimal text of the latest edit's counter ("1" before any edit); always present.
    std::optional<Bytes> currentHistoryToken() override;
    // The edits after the token, folded so that each identifier is reported once, as changed
    // or as deleted. A token that is not a decimal number counts as 0: every edit.
    ContactChanges changes(const std::optional<Bytes>& since) override;
    // The first four bytes of the PNG signature for a record with an image; else nothing.
    std::optional<Bytes> thumbnail(const std::string& id) override;

private:
    std::vector<std::string> inContainer(const std::string& container);

    std::mutex mutex_;
    std::map<std::string, ContactRecord> book_;                     // guarded by mutex_
    std::vector<std::string> order_;                                // guarded by mutex_
    std::map<std::string, std::vector<std::string>> containerOf_;   // guarded by mutex_
    std::vector<SourceAccountRecord> accounts_;                     // guarded by mutex_
    std::vector<std::pair<std::int64_t, ContactChanges>> history_;  // guarded by mutex_
    std::int64_t tokenCounter_ = 1;                                 // guarded by mutex_
    const ContactsAccess access_;
};

}  // namespace plimsy
