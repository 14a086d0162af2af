/*
 * Settles how a person is texted and gives each target its id, search key and address list. The
 * person constructors choose the address and turn an empty one into none, so canAdd and addresses
 * need only ask whether there is a value. A target's search key is made once from its title and
 * line; changing either afterwards leaves the key as it was.
 */
#include "signals/compose/compose_target.h"

#include <set>

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "signals/cards/mac_person_row.h"
#include "signals/compose/compose_copy.h"

namespace plimsy {

namespace {

// The dialable part trimmed, when it holds a number and no "@".
std::optional<std::string> composePhone(const std::string& phone) {
    std::string part = unicode::trimWhitespace(DialString::dialablePart(phone));
    if (part.find('@') != std::string::npos) return std::nullopt;
    for (char32_t c : unicode::toScalars(part))
        if (unicode::hasNumericType(c)) return part;
    return std::nullopt;
}

}  // namespace

MacComposePerson::MacComposePerson(std::string id_, std::string name_, std::optional<std::string> address_)
    : id(std::move(id_)), name(std::move(name_)), address(std::move(address_)) {
    if (address && address->empty()) address.reset();
}

MacComposePerson::MacComposePerson(const MacPersonRow& row)
    : id(row.id), name(row.name.empty() ? row.firstName : row.name) {
    std::optional<std::string> phone;
    if (auto preferred = row.details.preferredPhone()) phone = composePhone(*preferred);
    // The loop runs only while no phone was found, so a usable preferred phone skips it entirely.
    for (std::size_t i = 0; !phone && i < row.details.phones.size(); ++i)
        phone = composePhone(row.details.phones[i]);
    if (phone) {
        address = phone;
    } else {
        for (const auto& email : row.details.emails) {
            if (email.find('@') != std::string::npos) {
                address = email;
                break;
            }
        }
    }
    if (address && address->empty()) address.reset();
}

std::string_view rawValue(MacComposeSection section) {
    switch (section) {
        case MacComposeSection::crews:
            return "crews";
        case MacComposeSection::tags:
            return "tags";
        case MacComposeSection::chats:
            return "chats";
        case MacComposeSection::people:
            return "people";
    }
    // Reached only by a value outside the enumerators, which is treated as people.
    return "people";
}

std::string_view title(MacComposeSection section) {
    switch (section) {
        case MacComposeSection::crews:
            return MacComposeCopy::sectionCrews;
        case MacComposeSection::tags:
            return MacComposeCopy::sectionTags;
        case MacComposeSection::chats:
            return MacComposeCopy::sectionChats;
        case MacComposeSection::people:
            return MacComposeCopy::sectionPeople;
    }
    return MacComposeCopy::sectionPeople;
}

// The total and the search key read the members people, title and line, not the moved-from
// parameters. This relies on those members being declared ahead of total and searchKey. A total of
// 2 given with three people becomes 3.
MacComposeTarget::MacComposeTarget(Kind kind_, MacComposeSection section_, std::string title_,
                                   std::string line_, std::vector<MacComposePerson> people_,
                                   std::int64_t total_)
    : kind(std::move(kind_)),
      section(section_),
      title(std::move(title_)),
      line(std::move(line_)),
      people(std::move(people_)),
      total(std::max(total_, static_cast<std::int64_t>(people.size()))),
      searchKey(unicode::fold(title + " " + line, {true, true, false})) {}

std::string MacComposeTarget::id() const {
    // The prefixes keep a crew and a tag with the same text apart.
    if (kind.isPerson) return "person:" + (people.empty() ? title : people.front().id);
    switch (kind.source.kind) {
        case MacComposeSource::Kind::crew:
            return "crew:" + kind.source.text;
        case MacComposeSource::Kind::tag:
            return "tag:" + kind.source.text;
        case MacComposeSource::Kind::chat:
            return "chat:" + std::to_string(kind.source.chatID);
    }
    return {};
}

bool MacComposeTarget::canAdd() const {
    for (const auto& person : people)
        if (person.address) return true;
    return false;
}

std::vector<std::string> MacComposeTarget::addresses() const {
    std::vector<std::string> out;
    std::set<std::string> taken;
    // The address is tested before it is dereferenced, and insert reports false for one already
    // taken. Addresses a, b, a give a, b.
    for (const auto& person : people)
        if (person.address && taken.insert(*person.address).second) out.push_back(*person.address);
    return out;
}

std::optional<MacComposeSource> MacComposeTarget::memberSource() const {
    // The person check is needed because a person's source is a default one, which would otherwise
    // come back as a crew with an empty id.
    if (kind.isPerson || kind.source.kind == MacComposeSource::Kind::tag) return std::nullopt;
    return kind.source;
}

}  // namespace plimsy
