// What the phone shows about a head-start file before it imports it: what the file is,
// whether it can be used, and the figures the user sees.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

struct HeadStartPreview {
    enum class Kind { full, delta, legacy };

    struct Verdict {
        enum class Case { ready, wrongPairing, needsFullRead, unreadable };
        Case value = Case::ready;
        std::string reason;  // unreadable only: the opening's reason

        static Verdict ready() { return {Case::ready, {}}; }
        static Verdict wrongPairing() { return {Case::wrongPairing, {}}; }
        static Verdict needsFullRead() { return {Case::needsFullRead, {}}; }
        static Verdict unreadable(std::string reason) { return {Case::unreadable, std::move(reason)}; }

        bool operator==(const Verdict&) const = default;
    };

    std::optional<Kind> kind;  // absent when opening the file failed
    Verdict verdict;
    std::int64_t rows = 0;
    std::optional<Date> generatedAt;
    std::optional<std::int64_t> people;  // present only when the join was run
    std::optional<std::string> fingerprint;
    std::optional<std::int64_t> format;   // bundles only
    std::optional<std::int64_t> threads;  // bundles that have threads

    bool operator==(const HeadStartPreview&) const = default;
};

// "full", "delta", "legacy".
std::string_view rawValue(HeadStartPreview::Kind kind);
std::optional<HeadStartPreview::Kind> headStartPreviewKindFromRaw(std::string_view raw);

// A kind travels as its raw value; any other text throws json::JsonError.
void to_json(nlohmann::json& out, HeadStartPreview::Kind kind);
void from_json(const nlohmann::json& in, HeadStartPreview::Kind& kind);

}  // namespace plimsy

template <>
struct std::hash<plimsy::HeadStartPreview> {
    std::size_t operator()(const plimsy::HeadStartPreview& preview) const noexcept;
};
