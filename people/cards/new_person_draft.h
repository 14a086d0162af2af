// A person added by hand: what the user typed, whether it can be saved and under which name,
// and the contact record it becomes once the address book saved it. Also the people search.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/handles/normalized_handle.h"
#include "people/model/contact_record.h"

namespace plimsy {

enum class NewPersonPhoneLabel { mobile, iPhone, home, work, main, other };
inline constexpr std::array<NewPersonPhoneLabel, 6> allNewPersonPhoneLabels{
    NewPersonPhoneLabel::mobile, NewPersonPhoneLabel::iPhone, NewPersonPhoneLabel::home,
    NewPersonPhoneLabel::work,   NewPersonPhoneLabel::main,   NewPersonPhoneLabel::other};
std::string_view rawValue(NewPersonPhoneLabel label);
// Exact, case-sensitive; nothing for any other text.
std::optional<NewPersonPhoneLabel> newPersonPhoneLabelFromRaw(std::string_view raw);
inline std::string_view word(NewPersonPhoneLabel label) {
    return rawValue(label);
}

struct NewPersonDraft {
    std::string given;
    std::string family;
    std::string phone;
    NewPersonPhoneLabel phoneLabel = NewPersonPhoneLabel::mobile;
    std::string email;
    std::string workPhone;
    std::string company;
    std::string jobTitle;
    std::optional<std::string> city;
    std::vector<std::string> crewIDs;
    std::string profileURL;  // empty in a new draft

    // What goes to the address book and what stays in the app, as the screen names them.
    static const std::array<std::string_view, 7> contactsFields;
    static const std::array<std::string_view, 3> plimsyFields;

    // The names, else the company, else the shown phone, else the e-mail (all trimmed).
    std::string displayName() const;
    // The valid phone and work phone (one when they are the same number), then the valid e-mail.
    std::vector<NormalizedHandle> handles() const;
    bool hasHandle() const { return !handles().empty(); }
    // A handle and a name or company.
    bool canSave() const;
    // The domain of the valid e-mail, lower case.
    std::optional<std::string> emailDomain() const;
    // The contact record under the identifier the address book gave it; phones and e-mail as
    // typed (trimmed); the label, city, crews and profile stay in the app.
    ContactRecord record(const std::string& identifier) const;

    bool operator==(const NewPersonDraft&) const = default;
};

// Keys are the field names; every key but "city" is required; the label as its text.
void to_json(nlohmann::json& json, const NewPersonDraft& draft);
void from_json(const nlohmann::json& json, NewPersonDraft& draft);

namespace PersonSearch {
// Every word of the query (folded for case and diacritics) starts a word of the name, company
// or e-mails, an e-mail, or an e-mail's domain. An empty query matches everyone.
bool matches(std::string_view query, std::string_view given, std::string_view family,
             std::string_view display, std::string_view company, const std::vector<std::string>& emails);
}  // namespace PersonSearch

}  // namespace plimsy
