/*
 * Picks the first mobile number with a geographic North American area code from a person's phones,
 * and gives the area code or display form of a single number. Both picking functions use one walk,
 * and differ in whether the index must also know an area for the code. Numbers are tested in their
 * normalised form, and the fixed offsets used to cut them up are valid just after the North
 * American check has passed.
 */
#include "people/places/city_pull.h"

#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"

namespace plimsy::CityPull {

namespace {

// Checks length and prefix alone: "+1" and ten more characters, as in "+15035550123". That the
// rest are digits is left to the normaliser.
bool isNorthAmericanForm(const std::string& normalised) {
    return normalised.size() == 12 && normalised.starts_with("+1");
}

// The label of the first phone whose number normalises to `normalised`.
std::optional<std::string> labelOfNormalisedPhone(const std::vector<LabeledPhone>& phones,
                                                  const std::string& normalised) {
    for (const LabeledPhone& phone : phones) {
        std::optional<std::string> form = HandleNormalizer::phone(phone.number);
        // The first match decides, even if a later copy of the number has another label. A match
        // without a label and no match at all both give nothing, which isMobile() takes as mobile,
        // so a preferred number absent from the phones can still qualify.
        if (form && *form == normalised) return phone.label;
    }
    return std::nullopt;
}

// The geographic area code of a mobile-labelled North American number, and its area when
// `needsArea` asks for one; nothing when the number does not qualify.
struct QualifiedMobile {
    std::string code;
    // Points into the index passed in, so it must not outlive that index.
    const AreaCodeIndex::Area* area = nullptr;
};

std::optional<QualifiedMobile> qualifyMobile(const std::optional<std::string>& label,
                                             const std::optional<std::string>& normalised,
                                             const AreaCodeIndex& index, bool needsArea) {
    if (!normalised || !isNorthAmericanForm(*normalised) || !isMobile(label)) return std::nullopt;
    std::string code = normalised->substr(2, 3);
    // Needed even when an area is asked for, because area() does not consult the non-geographic
    // list.
    if (index.isNonGeographic(code)) return std::nullopt;
    const AreaCodeIndex::Area* area = needsArea ? index.area(code) : nullptr;
    if (needsArea && !area) return std::nullopt;
    return QualifiedMobile{std::move(code), area};
}

// The walk both rules share: the preferred number first, then the phones in order. Gives the
// number as passed or stored, and what qualified it.
std::optional<std::pair<std::string, QualifiedMobile>> walkForMobile(
    const std::vector<LabeledPhone>& phones, const std::optional<std::string>& preferred,
    const AreaCodeIndex& index, bool needsArea) {
    // A preferred number that does not qualify is no failure; the walk goes on to the phones.
    if (preferred) {
        std::optional<std::string> form = HandleNormalizer::phone(*preferred);
        if (form) {
            if (auto found = qualifyMobile(labelOfNormalisedPhone(phones, *form), form, index, needsArea))
                return std::make_pair(*preferred, std::move(*found));
        }
    }
    for (const LabeledPhone& phone : phones) {
        if (auto found = qualifyMobile(phone.label, HandleNormalizer::phone(phone.number), index, needsArea))
            return std::make_pair(phone.number, std::move(*found));
    }
    return std::nullopt;
}

}  // namespace

bool isMobile(const std::optional<std::string>& label) {
    if (!label || label->empty()) return true;
    std::string lower = unicode::lowercased(*label);
    // These words are tried first, so "Work cell" is mobile although it contains "work". A label
    // with none of the words in either list, such as "other", also counts as mobile.
    for (const char* word : {"mobile", "iphone", "cell"})
        if (lower.find(word) != std::string::npos) return true;
    for (const char* word : {"home", "work", "main", "fax", "pager", "landline", "office", "school"})
        if (lower.find(word) != std::string::npos) return false;
    return true;
}

// Does not filter non-geographic codes: a number in the form "+1800..." gives "800".
std::optional<std::string> areaCode(std::string_view number) {
    std::optional<std::string> form = HandleNormalizer::phone(number);
    if (!form || !isNorthAmericanForm(*form)) return std::nullopt;
    return form->substr(2, 3);
}

std::string formatted(std::string_view number) {
    std::optional<std::string> form = HandleNormalizer::phone(number);
    if (!form || !isNorthAmericanForm(*form)) return std::string(number);
    // "+15035550123" becomes "(503) 555-0123".
    return "(" + form->substr(2, 3) + ") " + form->substr(5, 3) + "-" + form->substr(8, 4);
}

std::optional<MobileNumber> theMobile(const std::vector<LabeledPhone>& phones,
                                      const std::optional<std::string>& preferred,
                                      const AreaCodeIndex& index) {
    // No area is asked for, so a code the index does not know is accepted.
    auto found = walkForMobile(phones, preferred, index, false);
    if (!found) return std::nullopt;
    return MobileNumber{std::move(found->first), std::move(found->second.code)};
}

std::optional<PlaceablePhone> placeablePhone(const std::vector<LabeledPhone>& phones,
                                             const std::optional<std::string>& preferred,
                                             const AreaCodeIndex& index) {
    auto found = walkForMobile(phones, preferred, index, true);
    if (!found) return std::nullopt;
    // The number is shown formatted here, while theMobile() returns it as given. The area is not
    // null, since the walk refused codes without one.
    return PlaceablePhone{formatted(found->first), std::move(found->second.code), found->second.area};
}

}  // namespace plimsy::CityPull
