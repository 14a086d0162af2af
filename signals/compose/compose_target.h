// What the Composer offers to write to: one recipient, a group texted as one (a crew, a tag, a
// Messages group chat), the sections of the target list, and one pickable target.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

struct MacPersonRow;

struct MacComposePerson {
    std::string id;  // the row's id, or "handle:" and the handle for a chat member without a row
    std::string name;
    std::optional<std::string> address;  // the number or address texted; none when nothing is

    MacComposePerson() = default;
    // An empty address is stored as none.
    MacComposePerson(std::string id, std::string name, std::optional<std::string> address);
    // The person of a people row: the name (else the first name) and the address the Mac texts
    // them at: the person's chosen phone when it has a digit, else the first card phone with
    // one (its dialable part, trimmed), else the first card address holding "@" as stored.
    explicit MacComposePerson(const MacPersonRow& row);

    bool operator==(const MacComposePerson&) const = default;
};

enum class MacComposeSection { crews, tags, chats, people };

inline constexpr std::array<MacComposeSection, 4> allComposeSections{
    MacComposeSection::crews, MacComposeSection::tags, MacComposeSection::chats, MacComposeSection::people};
std::string_view rawValue(MacComposeSection section);
// "Plimsy crews", "Tags", "Messages Group Chats", "People".
std::string_view title(MacComposeSection section);

// A group the user can text as one: a crew by id, a tag by its name, a chat by its row id.
struct MacComposeSource {
    enum class Kind { crew, tag, chat };

    Kind kind = Kind::crew;
    std::string text;         // the crew id or the tag name
    std::int64_t chatID = 0;  // the chat's row id

    static MacComposeSource crew(std::string id) { return {Kind::crew, std::move(id), 0}; }
    static MacComposeSource tag(std::string name) { return {Kind::tag, std::move(name), 0}; }
    static MacComposeSource chat(std::int64_t id) { return {Kind::chat, {}, id}; }

    bool operator==(const MacComposeSource&) const = default;
    auto operator<=>(const MacComposeSource&) const = default;
};

struct MacComposeTarget {
    // A group source, or a single person.
    struct Kind {
        bool isPerson = false;
        MacComposeSource source;  // for a group

        static Kind group(MacComposeSource source) { return {false, std::move(source)}; }
        static Kind person() { return {true, {}}; }

        bool operator==(const Kind& other) const {
            return isPerson == other.isPerson && (isPerson || source == other.source);
        }
    };

    Kind kind;
    MacComposeSection section = MacComposeSection::people;
    std::string title;
    std::string line;
    std::vector<MacComposePerson> people;  // those the Mac knows, in order
    std::int64_t total = 0;                // never below the number of people
    std::string searchKey;                 // title, a space and line, folded (no locale)

    MacComposeTarget() = default;
    MacComposeTarget(Kind kind, MacComposeSection section, std::string title, std::string line,
                     std::vector<MacComposePerson> people, std::int64_t total);

    // "crew:<id>", "tag:<name>", "chat:<row id>", "person:<first person's id>" (else the title).
    std::string id() const;
    // Someone of its people can be texted.
    bool canAdd() const;
    // The people's addresses in order, each once.
    std::vector<std::string> addresses() const;
    // The crew or chat whose members can be listed; none for tags and people.
    std::optional<MacComposeSource> memberSource() const;

    bool operator==(const MacComposeTarget&) const = default;
};

}  // namespace plimsy
