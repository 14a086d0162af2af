// A key press the placing state understands: a ring digit, a pull letter, Tab, Ctrl-Return or
// Escape.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "people/model/placement.h"

namespace plimsy {

struct MacPlacingKey {
    struct SetRing {
        Ring ring;
        bool operator==(const SetRing&) const = default;
    };
    struct SetPull {
        Pull pull;
        bool operator==(const SetPull&) const = default;
    };
    struct NextLine {
        bool operator==(const NextLine&) const = default;
    };
    struct NextPerson {
        bool operator==(const NextPerson&) const = default;
    };
    struct Escape {
        bool operator==(const Escape&) const = default;
    };
    std::variant<SetRing, SetPull, NextLine, NextPerson, Escape> value;

    bool operator==(const MacPlacingKey&) const = default;

    // The characters (lower-cased first) with or without the command modifier (Ctrl here).
    static std::optional<MacPlacingKey> from(std::string_view characters, bool command);
};

}  // namespace plimsy
