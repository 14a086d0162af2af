/*
 * Keeps the first-run flags on disk and decides from them, together with pairing, syncing and disk
 * access, which screen shows. The gate picks one screen, and the sheet, shell and sidebar foot are
 * each derived from that value alone. Reading progress is kept apart from the gate: events fill in
 * counts, and the fraction is worked out from which counts are present.
 */
#include "signals/firstrun/mac_first.h"

#include "people/base/atomic_file.h"
#include "people/headstart/pairing_web_host.h"
#include "signals/firstrun/mac_first_copy.h"

namespace plimsy {

MacFirstStore MacFirstStore::beside(const std::filesystem::path& url) {
    return MacFirstStore(url.parent_path() / "mac-first.json");
}

MacFirstState MacFirstStore::load() const {
    MacFirstState state;
    auto text = readFileIfPresent(url_);
    if (!text) return state;
    // With exceptions turned off, broken text yields a discarded value, which the next line turns
    // into the default flags.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return state;
    auto flag = [&](const char* key) {
        auto it = json.find(key);
        // The type is checked before the value is read, since get<bool>() throws on a string or
        // number; such a value counts as false.
        return it != json.end() && it->is_boolean() && it->get<bool>();
    };
    state.readingDone = flag("readingDone");
    state.cardDismissed = flag("cardDismissed");
    state.accessDeclined = flag("accessDeclined");
    return state;
}

void MacFirstStore::save(const MacFirstState& state) const {
    nlohmann::json json = nlohmann::json::object();  // keys come out sorted
    json["readingDone"] = state.readingDone;
    json["cardDismissed"] = state.cardDismissed;
    json["accessDeclined"] = state.accessDeclined;
    std::filesystem::create_directories(url_.parent_path());
    writeFileAtomically(url_, json.dump());
}

MacFirstScreen MacFirstGate::screen(const MacFirstFacts& facts) {
    // The order matters: a synced state wins even when paired is false, and a paired one never
    // reaches the access checks below.
    if (facts.synced) return MacFirstScreen::today;
    if (facts.paired) return facts.readingDone ? MacFirstScreen::today : MacFirstScreen::todayFirstOpen;
    // The finished reading is not consulted here: with access missing, declined alone chooses
    // between the list and the access sheet.
    if (facts.access == FullDiskAccess::State::missing)
        return facts.declined ? MacFirstScreen::alone : MacFirstScreen::access;
    return facts.readingDone ? MacFirstScreen::alone : MacFirstScreen::reading;
}

void MacFirstReading::apply(const MacFirstReadEvent& event) {
    switch (event.kind) {
        case MacFirstReadEvent::Kind::contacts:
            contacts = event.count;
            return;
        case MacFirstReadEvent::Kind::groupChats:
            // A group chats event carries its threads and leaves count at 0, so the number comes
            // from the list's size.
            groupChats = static_cast<std::int64_t>(event.threads.size());
            return;
        case MacFirstReadEvent::Kind::textedThisYear:
            textedThisYear = event.count;
            return;
    }
}

double MacFirstReading::fraction() const {
    if (done) return 1.0;
    // Presence counts, not value, so a count of 0 still adds its quarter. All three give 0.75, and
    // the last quarter comes only with done.
    return 0.25 * ((contacts ? 1 : 0) + (groupChats ? 1 : 0) + (textedThisYear ? 1 : 0));
}

bool MacFirstScreens::isUnpaired(MacFirstScreen screen) {
    return screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
           screen == MacFirstScreen::alone;
}

bool MacFirstScreens::showsSheet(MacFirstScreen screen) {
    return screen == MacFirstScreen::access || screen == MacFirstScreen::reading;
}

bool MacFirstScreens::showsShell(MacFirstScreen screen) {
    return screen != MacFirstScreen::todayFirstOpen;
}

std::optional<MacFirstScreen> MacFirstScreens::sheet(MacFirstScreen screen, MacPage on) {
    // On any other page the sheet is withheld, though the screen itself is unchanged, so returning
    // to Home shows it again.
    if (showsSheet(screen) && on == MacPage::home) return screen;
    return std::nullopt;
}

std::optional<MacFirstFoot> MacFirstFoot::make(MacFirstScreen screen) {
    switch (screen) {
        case MacFirstScreen::access:
            return MacFirstFoot{MacFirstCopy::footNotSetUp, std::string(MacFirstCopy::footNotSetUpDetail),
                                false};
        case MacFirstScreen::reading:
            return MacFirstFoot{MacFirstCopy::footReading, std::string(MacFirstCopy::footReadingDetail),
                                false};
        case MacFirstScreen::alone:
            return MacFirstFoot{MacFirstCopy::footUnsorted, std::nullopt, true};
        case MacFirstScreen::today:
        case MacFirstScreen::todayFirstOpen:
            return std::nullopt;
    }
    return std::nullopt;
}

const std::string& MacFirstRules::formURL() {
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string url = "https://" + std::string(BuildSettings::pairingWebHost) + "/beta";
    return url;
}

}  // namespace plimsy
