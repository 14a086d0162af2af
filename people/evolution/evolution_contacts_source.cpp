/*
 * Reads contacts from the enabled address books and works out what changed since an earlier token.
 * Outside this class a contact is known by "book/contact", which joinId builds and splitId takes
 * apart. The readers of single contacts go through Rep::eachContact, which fetches each card and
 * passes it to a lambda. Changes are found by listing and digesting every card, then comparing the
 * result with the snapshot in the caller's token, so no earlier state is stored here.
 */
#include "people/evolution/evolution_contacts_source.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "people/base/crypto.h"
#include "people/contacts/account_kind.h"
#include "people/contacts/contact_history.h"
#include "people/evolution/contacts_history_token.h"
#include "people/evolution/evolution_registry.h"
#include "people/evolution/glib_handles.h"

namespace plimsy {

using namespace evolution_detail;

namespace {

using Snapshot = ContactsSnapshot;

struct ContactId {
    std::string book;
    std::string contact;
};

// The pair can be taken apart again only while the book id holds no slash, because splitId cuts at
// the first one.
std::string joinId(const std::string& book, const std::string& contact) {
    return book + "/" + contact;
}

// "b1/x/y" gives book "b1" and contact "x/y". No slash, or nothing on one side of it, gives no id.
std::optional<ContactId> splitId(const std::string& id) {
    auto slash = id.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == id.size()) return std::nullopt;
    return ContactId{id.substr(0, slash), id.substr(slash + 1)};
}

// The backend's name decides; a source without the address book extension keeps an empty name and
// ends as unassigned.
ContainerType containerType(ESource* source) {
    std::string backend;
    if (e_source_has_extension(source, E_SOURCE_EXTENSION_ADDRESS_BOOK)) {
        auto* extension =
            static_cast<ESourceBackend*>(e_source_get_extension(source, E_SOURCE_EXTENSION_ADDRESS_BOOK));
        backend = textOr(e_source_backend_get_backend_name(extension));
    }
    if (backend == "local") return ContainerType::local;
    if (backend == "carddav" || backend == "webdav" || backend == "google") return ContainerType::cardDAV;
    if (backend == "ews" || backend == "microsoft365" || backend == "exchange")
        return ContainerType::exchange;
    return ContainerType::unassigned;
}

// Every contact of a book; the list and its contacts belong to the caller.
struct ContactList {
    // Starts as null so that the destructor has nothing to free when the listing fails.
    GSList* items = nullptr;
    ~ContactList() { g_slist_free_full(items, g_object_unref); }
};

// The client takes the query as text, so the query object can be released before the call. The
// result goes into the caller's list, whose destructor frees it even if the check raises.
void listAll(EBookClient* client, ContactList& list) {
    EBookQuery* query = e_book_query_any_field_contains("");
    OwnedText sexp(e_book_query_to_string(query));
    e_book_query_unref(query);
    ErrorSlot error;
    error.check(e_book_client_get_contacts_sync(client, sexp.get(), &list.items, nullptr, error.out()));
}

// The pointer still belongs to the contact, so it is copied and must not be freed.
std::string field(EContact* contact, EContactField which) {
    return textOr(static_cast<const char*>(e_contact_get_const(contact, which)));
}

// The values of one kind of vCard line, with the TYPE values of each line joined by ",".
std::vector<std::pair<std::string, std::string>> lines(EContact* contact, EContactField which) {
    // Each pair is a value and its types: a phone line with TYPE values HOME and FAX gives the
    // number and "HOME,FAX". A line without TYPE is kept with an empty string.
    std::vector<std::pair<std::string, std::string>> found;
    GList* attributes = e_contact_get_attributes(contact, which);
    for (GList* item = attributes; item; item = item->next) {
        auto* attribute = static_cast<EVCardAttribute*>(item->data);
        OwnedText value(e_vcard_attribute_get_value(attribute));
        std::string types;
        for (GList* type = e_vcard_attribute_get_param(attribute, EVC_TYPE); type; type = type->next) {
            if (!types.empty()) types += ",";
            types += static_cast<const char*>(type->data);
        }
        found.emplace_back(textOr(value.get()), types);
    }
    // This call returned copies of the attributes, so both the list and its items are freed here.
    g_list_free_full(attributes, reinterpret_cast<GDestroyNotify>(e_vcard_attribute_free));
    return found;
}

// The card's whole text, digested: REV alone counts whole seconds, so two changes within a
// second would look like one.
std::string revisionMark(EContact* contact) {
    // Anything that alters this text or the cut of the digest changes every mark, and tokens
    // already handed out would then report every card as updated.
    OwnedText text(e_vcard_to_string(E_VCARD(contact), EVC_FORMAT_VCARD_30));
    auto digest = sha256(viewOf(textOr(text.get())));
    // Twelve digest bytes are kept, which is 24 hex digits; marks are only compared for equality,
    // so a prefix is enough.
    return toHex(ByteView(digest.data(), 12));
}

// The identifier is the joined id the caller asked with, not the card's own UID.
ContactRecord recordOf(EContact* contact, const std::string& id) {
    ContactRecord record;
    record.identifier = id;
    record.givenName = field(contact, E_CONTACT_GIVEN_NAME);
    record.familyName = field(contact, E_CONTACT_FAMILY_NAME);
    // The middle name and suffix are read from the structured name, which is a copy to be freed,
    // unlike the strings that field reads.
    if (auto* name = static_cast<EContactName*>(e_contact_get(contact, E_CONTACT_NAME))) {
        record.middleName = textOr(name->additional);
        record.nameSuffix = textOr(name->suffixes);
        e_contact_name_free(name);
    }
    record.nickname = field(contact, E_CONTACT_NICKNAME);
    record.organization = field(contact, E_CONTACT_ORG);
    record.jobTitle = field(contact, E_CONTACT_TITLE);
    std::vector<std::string> labels;
    for (auto& [number, types] : lines(contact, E_CONTACT_TEL)) {
        record.phones.push_back(number);
        // Pushed even when empty, so that phoneLabels[i] belongs to phones[i]. These are raw TYPE
        // values; reachHandles is where they become words.
        labels.push_back(types);
    }
    record.phoneLabels = labels;
    for (auto& [address, types] : lines(contact, E_CONTACT_EMAIL)) record.emails.push_back(address);
    // This list is the card's own, so it is walked without being freed. Property names are
    // compared without regard to case, as vCard allows either.
    for (const GList* item = e_vcard_get_attributes(E_VCARD(contact)); item; item = item->next) {
        const char* name = e_vcard_attribute_get_name(static_cast<EVCardAttribute*>(item->data));
        if (name && g_ascii_strcasecmp(name, EVC_URL) == 0) ++record.urlCount;
    }
    for (auto [which, label] :
         {std::pair{E_CONTACT_SPOUSE, "spouse"}, std::pair{E_CONTACT_MANAGER, "manager"},
          std::pair{E_CONTACT_ASSISTANT, "assistant"}}) {
        std::string related = field(contact, which);
        if (!related.empty()) record.relatedNames.push_back(RelatedName{label, related});
    }
    // Only the presence of a photo is noted here; thumbnail delivers the bytes.
    if (auto* photo = static_cast<EContactPhoto*>(e_contact_get(contact, E_CONTACT_PHOTO))) {
        record.hasImage = true;
        e_contact_photo_free(photo);
    }
    return record;
}

// The words of a phone's or an address's TYPE values: "mobile", "home fax"; nothing for none.
std::optional<std::string> phoneLabelWords(const std::string& types) {
    // A set of uppercased values makes the tests below independent of order and case: "home,fax"
    // and "FAX,HOME" give the same label.
    std::set<std::string> values;
    gchar** parts = g_strsplit(types.c_str(), ",", -1);
    for (gchar** part = parts; part && *part; ++part) {
        OwnedText upper(g_ascii_strup(*part, -1));
        values.insert(upper.get());
    }
    g_strfreev(parts);
    auto has = [&](const char* value) { return values.count(value) > 0; };
    // The order of these tests is the precedence. Fax comes before the places so that "HOME,FAX"
    // becomes "home fax" and not "home", and "CELL,WORK" becomes "mobile" because the device is
    // asked for before the place.
    if (has("FAX")) return has("HOME") ? "home fax" : has("WORK") ? "work fax" : "fax";
    if (has("IPHONE")) return "iPhone";
    if (has("CELL") || has("MOBILE")) return "mobile";
    if (has("PAGER")) return "pager";
    if (has("HOME")) return "home";
    if (has("WORK")) return "work";
    if (has("X-EVOLUTION-COMPANY") || has("MAIN")) return "main";
    if (has("OTHER")) return "other";
    return std::nullopt;
}

// A photo file inside the service's own data or cache folders. A card can come from a server
// (CardDAV, Exchange), so its photo link is outside input: a link elsewhere on the disk is not
// followed.
bool isServicePhoto(const char* path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Links and ".." are resolved before comparing, so the test is about where the file really
    // lies, not how its path is spelled.
    fs::path photo = fs::weakly_canonical(path, error);
    if (error) return false;
    for (const char* root : {g_get_user_data_dir(), g_get_user_cache_dir()}) {
        fs::path folder = fs::weakly_canonical(fs::path(root) / "evolution", error);
        // A folder that cannot be resolved is skipped, and the other one is still tried.
        if (error) continue;
        // Compares whole path components: "/d/evolution/a.png" lies inside "/d/evolution", while
        // "/d/evolution-old/a.png" does not, though its text starts the same. With both ends
        // given, a photo path shorter than the folder simply fails to match.
        if (std::mismatch(folder.begin(), folder.end(), photo.begin(), photo.end()).first == folder.end())
            return true;
    }
    return false;
}

}  // namespace

// Holds the registry that the methods share. The book clients taken from it are used as plain
// pointers and not released here.
struct EvolutionContactsSource::Rep {
    Registry registry;

    // The enabled book with this id; nothing when there is none.
    ObjectPtr<ESource> book(const std::string& uid) {
        for (auto& source : registry.enabled(E_SOURCE_EXTENSION_ADDRESS_BOOK)) {
            if (uid == e_source_get_uid(source.get())) return std::move(source);
        }
        return nullptr;
    }

    // A failure in one book has to abandon the whole snapshot. If that book were just left out,
    // changes would report all its cards as removed.
    Snapshot snapshot() {
        Snapshot present;
        for (auto& source : registry.enabled(E_SOURCE_EXTENSION_ADDRESS_BOOK)) {
            std::string uid = e_source_get_uid(source.get());
            EBookClient* client = registry.book(source.get());
            // Every card is listed: the client's revision property is only brought up to date
            // while a main loop runs, so it cannot tell that nothing moved.
            BookState state;
            ContactList contacts;
            listAll(client, contacts);
            for (GSList* item = contacts.items; item; item = item->next) {
                auto* contact = static_cast<EContact*>(item->data);
                state.contacts[field(contact, E_CONTACT_UID)] = revisionMark(contact);
            }
            // Stored even with no cards in it, so an empty book is still present.
            present[uid] = std::move(state);
        }
        return present;
    }

    // Each id's contact, through `visit`; unknown books and contacts are passed over.
    void eachContact(const std::vector<std::string>& ids,
                     const std::function<void(const std::string&, EContact*)>& visit) {
        // The enabled books are looked up once for the whole list of ids, not once per id.
        std::map<std::string, ObjectPtr<ESource>> books;
        for (auto& source : registry.enabled(E_SOURCE_EXTENSION_ADDRESS_BOOK)) {
            // std::move is only a cast here; the uid is taken from the source before emplace moves
            // it, whatever the order in which the arguments are evaluated.
            books.emplace(e_source_get_uid(source.get()), std::move(source));
        }
        for (const auto& id : ids) {
            auto parts = splitId(id);
            if (!parts) continue;
            auto book = books.find(parts->book);
            if (book == books.end()) continue;
            EBookClient* client = registry.book(book->second.get());
            EContact* contact = nullptr;
            ErrorSlot error;
            if (!e_book_client_get_contact_sync(client, parts->contact.c_str(), &contact, nullptr,
                                                error.out())) {
                // A contact deleted since its id was handed out is passed over. Any other failure
                // is raised and ends the walk, so a broken service is not mistaken for missing
                // contacts.
                if (error && g_error_matches(error.get(), E_BOOK_CLIENT_ERROR,
                                             E_BOOK_CLIENT_ERROR_CONTACT_NOT_FOUND)) {
                    continue;
                }
                error.raise();
            }
            // Releases the contact once visit returns, so a visitor must copy whatever it wants to
            // keep.
            ObjectPtr<EContact> owned(contact);
            visit(id, contact);
        }
    }
};

EvolutionContactsSource::EvolutionContactsSource() : rep_(std::make_unique<Rep>()) {}
EvolutionContactsSource::~EvolutionContactsSource() = default;

// Reaching the registry is the whole test: an EvolutionError means denied, and other exceptions
// are not caught.
ContactsAccess EvolutionContactsSource::access() {
    try {
        rep_->registry.registry();
        return ContactsAccess::full;
    } catch (const EvolutionError&) {
        return ContactsAccess::denied;
    }
}

ContactsAccess EvolutionContactsSource::requestAccess() {
    return access();
}

// The account type is worked out from both the container type and the display name.
std::vector<SourceAccountRecord> EvolutionContactsSource::containers() {
    std::vector<SourceAccountRecord> accounts;
    for (auto& source : rep_->registry.enabled(E_SOURCE_EXTENSION_ADDRESS_BOOK)) {
        std::string name = textOr(e_source_get_display_name(source.get()));
        accounts.push_back(
            {e_source_get_uid(source.get()), accountType(containerType(source.get()), name), name});
    }
    return accounts;
}

std::vector<std::string> EvolutionContactsSource::identifiers() {
    std::vector<std::string> ids;
    for (auto& source : rep_->registry.enabled(E_SOURCE_EXTENSION_ADDRESS_BOOK)) {
        // Looks the book up again by its uid; one disabled in the meantime adds no ids instead of
        // failing.
        auto more = unifiedIdentifiers(e_source_get_uid(source.get()));
        ids.insert(ids.end(), more.begin(), more.end());
    }
    return ids;
}

// Repeated ids are read once, in the order of their first appearance. Missing contacts are passed
// over, so the result can be shorter than ids and must be matched by identifier, not by position.
std::vector<ContactRecord> EvolutionContactsSource::records(const std::vector<std::string>& ids) {
    if (ids.empty()) return {};
    std::vector<ContactRecord> found;
    std::set<std::string> seen;
    std::vector<std::string> unique;
    for (const auto& id : ids) {
        if (seen.insert(id).second) unique.push_back(id);
    }
    rep_->eachContact(
        unique, [&](const std::string& id, EContact* contact) { found.push_back(recordOf(contact, id)); });
    return found;
}

// Fetches only the uids, not the cards. An unknown or disabled book gives an empty list, not an
// error.
std::vector<std::string> EvolutionContactsSource::unifiedIdentifiers(const std::string& container) {
    auto source = rep_->book(container);
    if (!source) return {};
    EBookClient* client = rep_->registry.book(source.get());
    EBookQuery* query = e_book_query_any_field_contains("");
    OwnedText sexp(e_book_query_to_string(query));
    e_book_query_unref(query);
    GSList* uids = nullptr;
    ErrorSlot error;
    error.check(e_book_client_get_contacts_uids_sync(client, sexp.get(), &uids, nullptr, error.out()));
    std::vector<std::string> ids;
    for (GSList* item = uids; item; item = item->next)
        ids.push_back(joinId(container, static_cast<char*>(item->data)));
    g_slist_free_full(uids, g_free);
    return ids;
}

// Contacts are not merged across books here, so the cards of a book and its unified contacts are
// the same list.
std::vector<std::string> EvolutionContactsSource::cardIdentifiers(const std::string& container) {
    return unifiedIdentifiers(container);
}

// Any failure gives no token, since one built from part of the books would later show false
// changes.
std::optional<Bytes> EvolutionContactsSource::currentHistoryToken() {
    try {
        return historyToken(rep_->snapshot());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

ContactChanges EvolutionContactsSource::changes(const std::optional<Bytes>& since) {
    using Kind = ContactHistoryEvent::Kind;
    // Three cases start here. No token gives an empty earlier snapshot, so each present card is an
    // add. A readable token gives the real one. An unreadable token gives nothing, and is then
    // treated as empty with a dropEverything event placed ahead of the adds.
    std::optional<Snapshot> before = since ? snapshotOfToken(*since) : Snapshot{};
    std::vector<ContactHistoryEvent> events;
    if (!before) {
        events.push_back({Kind::dropEverything, {}});
        before = Snapshot{};
    }
    Snapshot present;
    Bytes token;
    try {
        present = rep_->snapshot();
        // The token comes from the very snapshot compared below. Reading the books a second time
        // for it could take in a change that was never reported.
        token = historyToken(present);
    } catch (const EvolutionError& error) {
        // The result carries only the error text; the events gathered so far are left out.
        ContactChanges failed;
        failed.error = error.domain() + " " + std::to_string(error.code());
        return failed;
    } catch (const std::exception& error) {
        // Whatever else the service's answers set off is reported, never thrown to the reader.
        ContactChanges failed;
        failed.error = error.what();
        return failed;
    }
    // Removals: a card is gone when its book is gone or no longer lists it. Disabling a book that
    // held c1 and c2 therefore removes both.
    for (const auto& [book, state] : *before) {
        auto now = present.find(book);
        for (const auto& [contact, rev] : state.contacts) {
            if (now == present.end() || !now->second.contacts.count(contact)) {
                events.push_back({Kind::remove, joinId(book, contact)});
            }
        }
    }
    // Adds and updates. With b1 {c1: aa, c2: bb} before and b1 {c2: cc, c3: dd} now, the loop
    // above gave the removal of b1/c1, and this one gives an update of b1/c2 and an add of b1/c3.
    for (const auto& [book, state] : present) {
        auto then = before->find(book);
        for (const auto& [contact, rev] : state.contacts) {
            if (then == before->end() || !then->second.contacts.count(contact)) {
                events.push_back({Kind::add, joinId(book, contact)});
            } else if (then->second.contacts.at(contact) != rev) {
                events.push_back({Kind::update, joinId(book, contact)});
            }
        }
    }
    auto fold = foldContactHistory(events);
    return ContactChanges{std::move(fold.addedOrUpdated), std::move(fold.deleted), fold.dropEverything,
                          std::move(token), std::nullopt};
}

// Nothing is returned when the id is unknown, the card has no photo, or the photo is a link that
// is not read.
std::optional<Bytes> EvolutionContactsSource::thumbnail(const std::string& id) {
    std::optional<Bytes> found;
    rep_->eachContact({id}, [&](const std::string&, EContact* contact) {
        auto* photo = static_cast<EContactPhoto*>(e_contact_get(contact, E_CONTACT_PHOTO));
        if (!photo) return;
        if (photo->type == E_CONTACT_PHOTO_TYPE_INLINED) {
            const guchar* data = photo->data.inlined.data;
            // Copied out because the photo, and the bytes in it, are freed at the end of the
            // visit.
            found = Bytes(data, data + photo->data.inlined.length);
        } else if (photo->data.uri && g_str_has_prefix(photo->data.uri, "file:")) {
            // The service keeps large photos as files of its own; anything else is not fetched.
            OwnedText path(g_filename_from_uri(photo->data.uri, nullptr, nullptr));
            gchar* contents = nullptr;
            gsize length = 0;
            // The order matters: the path is checked before the file is opened. The contents are
            // allocated only when reading succeeds, so they are freed only in this branch.
            if (path && isServicePhoto(path.get()) &&
                g_file_get_contents(path.get(), &contents, &length, nullptr)) {
                found = Bytes(contents, contents + length);
                g_free(contents);
            }
        }
        e_contact_photo_free(photo);
    });
    return found;
}

// Phones come first, then emails, each in the order of the card. A handle whose types match no
// known word has no label.
std::vector<ReachHandle> EvolutionContactsSource::reachHandles(const std::string& id) {
    std::vector<ReachHandle> handles;
    rep_->eachContact({id}, [&](const std::string&, EContact* contact) {
        for (auto& [number, types] : lines(contact, E_CONTACT_TEL)) {
            handles.push_back({ReachHandle::Kind::phone, phoneLabelWords(types), number});
        }
        for (auto& [address, types] : lines(contact, E_CONTACT_EMAIL)) {
            handles.push_back({ReachHandle::Kind::email, phoneLabelWords(types), address});
        }
    });
    return handles;
}

std::map<std::string, std::vector<PostalPlace>> EvolutionContactsSource::postalPlaces(
    const std::vector<std::string>& ids) {
    std::map<std::string, std::vector<PostalPlace>> places;
    rep_->eachContact(ids, [&](const std::string& id, EContact* contact) {
        // ADR values: post office box, extended address, street, locality, region, code, country.
        for (const GList* item = e_vcard_get_attributes(E_VCARD(contact)); item; item = item->next) {
            auto* attribute = static_cast<EVCardAttribute*>(item->data);
            const char* name = e_vcard_attribute_get_name(attribute);
            if (!name || g_ascii_strcasecmp(name, EVC_ADR) != 0) continue;
            std::vector<std::string> values;
            for (const GList* value = e_vcard_attribute_get_values(attribute); value; value = value->next) {
                values.push_back(textOr(static_cast<const char*>(value->data)));
            }
            // Takes locality and region by position: ";;1 Main St;Helena;MT;59601;USA" gives
            // "Helena" and "MT", and a shorter line gives empty strings. The map entry is made
            // only here, so a contact without an address line does not appear in the result.
            places[id].push_back({values.size() > 3 ? values[3] : "", values.size() > 4 ? values[4] : ""});
        }
    });
    return places;
}

}  // namespace plimsy
