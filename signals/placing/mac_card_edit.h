// The person card's placement edits as values, carried out on the page's placing state so
// that every edit from the card takes the same sink, undo and toast road as a drag or a pick.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "people/model/placement.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

struct MacCardEdit {
    struct SetRing {
        Layer layer;
        Ring ring;
        bool operator==(const SetRing&) const = default;
    };
    struct CyclePull {
        Layer layer;
        bool operator==(const CyclePull&) const = default;
    };
    struct Remove {
        Layer layer;
        bool operator==(const Remove&) const = default;
    };
    struct AddType {
        Layer layer;
        bool operator==(const AddType&) const = default;
    };
    struct SetKind {
        std::optional<BusinessKind> kind;
        bool operator==(const SetKind&) const = default;
    };
    std::variant<SetRing, CyclePull, Remove, AddType, SetKind> value;

    bool operator==(const MacCardEdit&) const = default;

    // Carries the edit out on the state; whether it took.
    bool apply(const std::string& rowID, MacPlacing& placing) const;
    // Tapping the selected kind clears it; any other tap sets the tapped kind.
    static MacCardEdit kindTap(BusinessKind tapped, std::optional<BusinessKind> current);
};

enum class MacChipLook { selected, option };

inline MacChipLook macChipLookOf(bool applied) {
    return applied ? MacChipLook::selected : MacChipLook::option;
}

}  // namespace plimsy
