// One message of a Composer draft: a group message, the "together" message that picked people
// share, or a message to one person; by Messages on this Mac or by WhatsApp from the phone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "signals/compose/compose_target.h"

namespace plimsy {

enum class MacComposeApp { messages, whatsApp };

inline constexpr std::array<MacComposeApp, 2> allComposeApps{MacComposeApp::messages,
                                                             MacComposeApp::whatsApp};
std::string_view rawValue(MacComposeApp app);

struct MacComposeRow {
    struct Kind {
        enum class Case { group, together, single };

        Case kind = Case::single;
        MacComposeSource source;  // for a group

        static Kind group(MacComposeSource source) { return {Case::group, std::move(source)}; }
        static Kind together() { return {Case::together, {}}; }
        static Kind single() { return {Case::single, {}}; }

        bool operator==(const Kind& other) const {
            return kind == other.kind && (kind != Case::group || source == other.source);
        }
    };

    std::int64_t id = 0;  // from the draft's counter; never reused in one draft
    Kind kind;
    std::string title;  // a group's title; empty otherwise
    std::vector<MacComposePerson> people;
    std::int64_t total = 0;  // never below the number of people
    MacComposeApp app = MacComposeApp::messages;
    bool expanded = false;  // the user asked to see its people

    MacComposeRow() = default;
    // Raises total to the number of people; not expanded.
    MacComposeRow(std::int64_t id, Kind kind, std::string title, std::vector<MacComposePerson> people,
                  std::int64_t total, MacComposeApp app = MacComposeApp::messages);

    std::optional<MacComposeSource> source() const;
    // The title, else the people's names joined with ", ".
    std::string name() const;
    // The people's addresses in order, each once.
    std::vector<std::string> addresses() const;
    // The total less the people (not distinct addresses) that have an address.
    std::int64_t notOnThisMac() const;
    bool isWhatsApp() const { return app == MacComposeApp::whatsApp; }
    bool opensInMessages() const;
    bool canSplit() const;
    bool canSee() const;
    bool showsSplit() const;
    // Each person's first word (trimmed, cut at the first U+0020); empty for a blank name.
    std::vector<std::string> memberNames() const;
    bool canChooseApp() const;
    std::string line(const std::string& locale = {}) const;

    bool operator==(const MacComposeRow&) const = default;
};

}  // namespace plimsy
