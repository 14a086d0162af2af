// The one rule for a person's mobile number: which of their labelled numbers counts as mobile,
// the United States area code it carries, the area of the area-code index it places them in,
// and how a number is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/model/contact_record.h"
#include "people/places/area_code_index.h"

namespace plimsy::CityPull {

struct MobileNumber {
    std::string number;  // exactly as stored (or as the preferred number was passed)
    std::string code;    // three characters
    bool operator==(const MobileNumber&) const = default;
};

struct PlaceablePhone {
    std::string number;  // in display form
    std::string code;
    const AreaCodeIndex::Area* area = nullptr;  // never null; lives as long as the index
    bool operator==(const PlaceablePhone&) const = default;
};

// No label or an empty one is mobile; a label holding "mobile", "iphone" or "cell" (lower-
// cased, anywhere) is; else one holding "home", "work", "main", "fax", "pager", "landline",
// "office" or "school" is not; any other label is.
bool isMobile(const std::optional<std::string>& label);
// The three digits after "+1" of a North American number ("+1" and ten digits once
// normalised); nothing otherwise.
std::optional<std::string> areaCode(std::string_view number);
// "(AAA) BBB-CCCC" for a North American number; any other text unchanged.
std::string formatted(std::string_view number);

// The person's mobile number: the preferred number when its label (that of the first phone
// normalising to the same number; none when no phone does) passes the label rule and it is
// North American with a geographic code; else the first phone that so qualifies.
std::optional<MobileNumber> theMobile(const std::vector<LabeledPhone>& phones,
                                      const std::optional<std::string>& preferred,
                                      const AreaCodeIndex& index);
// The same walk, also asking that the index places the code in an area; the number in display
// form.
std::optional<PlaceablePhone> placeablePhone(const std::vector<LabeledPhone>& phones,
                                             const std::optional<std::string>& preferred,
                                             const AreaCodeIndex& index);

}  // namespace plimsy::CityPull
