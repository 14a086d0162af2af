#pragma once

// A placement's Type, ring and pull in stored records and on the wire: by their raw values.
#include "people/model/placement.h"
#include "people/sync/record_form.h"

namespace plimsy::recordform {

inline constexpr auto layerCoding = enumeration<allLayers>;
inline constexpr auto ringCoding = enumeration<allRings>;
inline constexpr auto pullCoding = enumeration<allPulls>;

}  // namespace plimsy::recordform
