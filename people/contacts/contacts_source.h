// The one road by which the people model reads the user's address book. Implementations:
// the desktop's own contacts (people/evolution) and an in-memory twin (synthetic_contacts_source.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/base/bytes.h"
#include "people/contacts/contact_changes.h"
#include "people/contacts/reach_handle.h"
#include "people/contacts/source_access.h"
#include "people/model/contact_record.h"
#include "people/orbit/creation_dates.h"

namespace plimsy {

// One postal address of a contact, as far as a card's city reads it: the city (locality) and
// the state (region), as stored.
struct PostalPlace {
    std::string city;
    std::string state;

    bool operator==(const PostalPlace&) const = default;
};

// Calls marked "throws" pass the platform's error on as it came; the interface adds no
// error type of its own. Whether calls may overlap is each implementation's to say.
class ContactsSource {
public:
    virtual ~ContactsSource() = default;

    // The current authorisation; never prompts, never fails.
    virtual ContactsAccess access() = 0;
    // Asks the platform for access (the platform decides whether the user is asked), then
    // answers the authorisation after the request. Blocks until answered; never fails.
    virtual ContactsAccess requestAccess() = 0;

    // The accounts (containers) of the address book. Throws.
    virtual std::vector<SourceAccountRecord> containers() = 0;
    // The identifiers of all contacts. Throws.
    virtual std::vector<std::string> identifiers() = 0;
    // The records of the given contacts; unknown identifiers are left out. Throws.
    virtual std::vector<ContactRecord> records(const std::vector<std::string>& ids) = 0;
    // The identifiers of one container's contacts, unified and as single cards. Throw.
    virtual std::vector<std::string> unifiedIdentifiers(const std::string& container) = 0;
    virtual std::vector<std::string> cardIdentifiers(const std::string& container) = 0;

    // The token of the present end of the change history; nothing when there is none.
    virtual std::optional<Bytes> currentHistoryToken() = 0;
    // What changed after the token (after the start of the history when nothing is given).
    // Never throws: a failure comes back in the result's error, without a token.
    virtual ContactChanges changes(const std::optional<Bytes>& since) = 0;

    // The contact's thumbnail image data; nothing when it has none or is unknown. Throws.
    virtual std::optional<Bytes> thumbnail(const std::string& id) = 0;

    // The creation-date probe of the address book. Default: nothing, without a read.
    virtual std::optional<CreationDateProbe> creationDateProbe() { return std::nullopt; }
    // The phones, then the e-mail addresses of one contact, as stored and without labels;
    // empty for an unknown contact. The default reads records({id}) and passes on its failure.
    virtual std::vector<ReachHandle> reachHandles(const std::string& id);
    // The postal addresses of the given contacts, in card order, by identifier; contacts without
    // one and unknown identifiers are left out. Throws. Default: none, without a read.
    virtual std::map<std::string, std::vector<PostalPlace>> postalPlaces(const std::vector<std::string>& ids);
};

}  // namespace plimsy
