/*
 * Turns a preview's kind into text and back, carries it through JSON in that form, and hashes
 * whole previews. One set of names serves all of this: parsing tries the kinds against rawValue,
 * the JSON functions go through those two, and the hash takes the kind by its name as well.
 */
#include "people/headstart/head_start_preview.h"

#include "people/base/json_coding.h"

namespace plimsy {

std::string_view rawValue(HeadStartPreview::Kind kind) {
    switch (kind) {
        case HeadStartPreview::Kind::full:
            return "full";
        case HeadStartPreview::Kind::delta:
            return "delta";
        case HeadStartPreview::Kind::legacy:
            return "legacy";
    }
    return "full";
}

std::optional<HeadStartPreview::Kind> headStartPreviewKindFromRaw(std::string_view raw) {
    // The list is written by hand, so a kind added to the enum has to be added here and in
    // rawValue's switch, or its text won't parse back.
    for (HeadStartPreview::Kind kind :
         {HeadStartPreview::Kind::full, HeadStartPreview::Kind::delta, HeadStartPreview::Kind::legacy}) {
        if (rawValue(kind) == raw) return kind;
    }
    return std::nullopt;
}

void to_json(nlohmann::json& out, HeadStartPreview::Kind kind) {
    out = std::string(rawValue(kind));
}

void from_json(const nlohmann::json& in, HeadStartPreview::Kind& kind) {
    std::optional<HeadStartPreview::Kind> found;
    // A value that isn't a string leaves found empty and meets the same throw as unknown text,
    // with kind left untouched.
    if (in.is_string()) found = headStartPreviewKindFromRaw(in.get_ref<const std::string&>());
    if (!found) throw json::JsonError("json: not a head-start preview kind");
    kind = *found;
}

}  // namespace plimsy

std::size_t std::hash<plimsy::HeadStartPreview>::operator()(
    const plimsy::HeadStartPreview& preview) const noexcept {
    std::size_t seed = 0;
    auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    // An absent optional feeds a 0 marker, a present one a 1 marker and its value.
    auto mixOptional = [&](const auto& value, auto hashValue) {
        mix(value ? 1 : 0);
        if (value) mix(hashValue(*value));
    };
    auto text = [](const std::string& value) { return std::hash<std::string>{}(value); };
    auto integer = [](std::int64_t value) { return std::hash<std::int64_t>{}(value); };
    mixOptional(preview.kind, [&](plimsy::HeadStartPreview::Kind kind) {
        return text(std::string(plimsy::rawValue(kind)));
    });
    mix(static_cast<std::size_t>(preview.verdict.value));
    // The reason counts towards equality in every case but is hashed for unreadable alone; equal
    // previews still hash alike, which is what a hash must guarantee.
    if (preview.verdict.value == plimsy::HeadStartPreview::Verdict::Case::unreadable)
        mix(text(preview.verdict.reason));
    mix(integer(preview.rows));
    mixOptional(preview.generatedAt,
                [](plimsy::Date date) { return std::hash<double>{}(date.secondsSince1970); });
    mixOptional(preview.people, integer);
    mixOptional(preview.fingerprint, text);
    mixOptional(preview.format, integer);
    mixOptional(preview.threads, integer);
    return seed;
}
