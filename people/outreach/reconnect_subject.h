// The words every Reconnect feature speaks in: whom an entry is about (a phone person or a
// LinkedIn connection, named by its subject key), the personal and business sides of the
// Types, and why somebody stands in the Reconnect list (a cycle, a reason or an outreach topic).
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/model/placement.h"

namespace plimsy {

class ReconnectSubject {
public:
    enum class Kind { person, linkedIn };

    static inline constexpr std::string_view personPrefix = "p:";
    static inline constexpr std::string_view linkedInPrefix = "li:";

    // A person with an empty id, so that decoders can fill a value in place.
    ReconnectSubject() : ReconnectSubject(Kind::person, {}) {}

    static ReconnectSubject person(std::string id) { return {Kind::person, std::move(id)}; }
    static ReconnectSubject linkedIn(std::string url) { return {Kind::linkedIn, std::move(url)}; }
    // "p:" or "li:" (case-sensitive, nothing trimmed) followed by a non-empty rest; a text
    // that starts with "p:" is never read as a LinkedIn key. Nothing otherwise.
    static std::optional<ReconnectSubject> fromKey(std::string_view key);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    std::string key() const;
    std::optional<std::string> personID() const;
    std::optional<std::string> profileURL() const;
    bool isLinkedInOnly() const { return kind_ == Kind::linkedIn; }

    bool operator==(const ReconnectSubject&) const = default;
    // By key, as texts after canonical normalisation: every LinkedIn subject before every person.
    bool operator<(const ReconnectSubject& other) const;

private:
    ReconnectSubject(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

enum class ReconnectSide { all, personal, business };

inline constexpr std::array<ReconnectSide, 3> allReconnectSides{ReconnectSide::all, ReconnectSide::personal,
                                                                ReconnectSide::business};
// "all", "personal", "business".
std::string_view rawValue(ReconnectSide side);
std::optional<ReconnectSide> reconnectSideFromRawValue(std::string_view raw);

namespace ReconnectSides {
// Family, friend and social; business alone. Community and providers belong to neither.
const std::set<Layer>& personalLayers();
const std::set<Layer>& businessLayers();
// Personal before business; nothing for a Type on neither side.
std::optional<ReconnectSide> side(Layer layer);
// The sides of the placements that have one; never `all`.
std::set<ReconnectSide> sides(const std::vector<Placement>& placements);
}  // namespace ReconnectSides

// Why a subject is in the Reconnect list: a cycle (its id; empty for a person added by hand),
// a reason (its text) or an outreach topic (its key). JSON {"k": "c" | "r" | "t", "v": text}.
struct ReconnectPrompt {
    enum class Kind { cycle, reason, topic };

    Kind kind = Kind::cycle;
    std::string value;

    static ReconnectPrompt cycle(std::string value) { return {Kind::cycle, std::move(value)}; }
    static ReconnectPrompt reason(std::string value) { return {Kind::reason, std::move(value)}; }
    static ReconnectPrompt topic(std::string value) { return {Kind::topic, std::move(value)}; }

    bool operator==(const ReconnectPrompt&) const = default;
};

inline constexpr std::array<ReconnectPrompt::Kind, 3> allReconnectPromptKinds{
    ReconnectPrompt::Kind::cycle, ReconnectPrompt::Kind::reason, ReconnectPrompt::Kind::topic};
// "c", "r", "t".
std::string_view rawValue(ReconnectPrompt::Kind kind);

// A subject is one JSON string, its key; a text that is no subject key fails with
// "not a Reconnect subject".
void to_json(nlohmann::json& json, const ReconnectSubject& subject);
void from_json(const nlohmann::json& json, ReconnectSubject& subject);
void to_json(nlohmann::json& json, ReconnectSide side);
void from_json(const nlohmann::json& json, ReconnectSide& side);
void to_json(nlohmann::json& json, const ReconnectPrompt& prompt);
void from_json(const nlohmann::json& json, ReconnectPrompt& prompt);

}  // namespace plimsy
