// The Mac application's shared interface words: pairing, Full Disk Access, read-and-send,
// group threads and the Setup page's sections. Counts use the given locale's grouping (empty:
// the user's current locale) unless a function says otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/headstart/refresh_changes.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/shell/mac_step_states.h"
#include "signals/synchost/mac_sync_copy.h"
// The read-and-send words (the result line and the changes suffix among them).
#include "signals/synchost/read_send_copy.h"

namespace plimsy::MacCopy {

// Pairing.
inline constexpr const char* pairTitle = "Pair with your iPhone";
inline constexpr const char* pairHow =
    "Open the link your iPhone sent with Get Plimsy for Mac, or type the code Plimsy shows on your iPhone.";
inline constexpr const char* pairButton = "Pair";
inline constexpr const char* pairAgain = "Pair again";
inline constexpr const char* pairCodeWrong = "Type the six characters your iPhone shows.";
inline constexpr const char* pairFailed = "Pairing did not work. Check the code and try again.";
inline constexpr const char* pairedTitle = "Paired with your iPhone";
inline constexpr const char* notPairedTitle = "Not paired yet";
inline constexpr const char* pairedByLink = "Paired with your iPhone. No code to type.";
inline constexpr const char* pairLinkMalformed =
    "That link's code didn't work, so nothing changed. Type the code your iPhone shows instead.";
inline constexpr const char* pairLinkReplaceTitle = "Replace this Mac's pairing?";
inline constexpr const char* pairLinkReplace = "Replace";
inline constexpr const char* pairLinkKeep = "Keep the current pairing";
// The same question on a computer that holds no pairing yet.
inline constexpr const char* pairLinkPairTitle = "Pair with the iPhone that sent this link?";
inline constexpr const char* pairLinkNotNow = "Not now";

// Full Disk Access.
inline constexpr const char* fullDiskAccessLater =
    "You don't need to restart Plimsy after allowing so clicking Later is ok.";
inline constexpr const char* openSystemSettings = "System Settings \u2192";
std::string fullDiskAccessTitle(FullDiskAccess::State state);
std::string fullDiskAccessDetail(FullDiskAccess::State state);
bool fullDiskAccessShowsButton(FullDiskAccess::State state);

// A run of styled text.
struct TextRun {
    std::string text;
    bool strong = false;
    bool operator==(const TextRun&) const = default;
};
// The later line with "Later" in bold.
const std::vector<TextRun>& fullDiskAccessLaterStyled();

// Read and send.
inline constexpr const char* readTitle = "Read my Mac";
inline constexpr const char* refreshTitle = "Refresh";
inline constexpr const char* sendEverything = "Send everything";
inline constexpr const char* showTheFile = "Show the file";
inline constexpr const char* sendToIPhone = "Send to your iPhone";
inline constexpr const char* readWaiting = "Allow Full Disk Access and pair first.";
inline constexpr const char* airDropHintText =
    "On your iPhone, tap Plimsy at the bottom of the AirDrop page.";

// Group threads.
inline constexpr const char* threadWho = "Who's in it";
inline constexpr const char* threadNoName = "No group name";
inline constexpr const char* threadsPhoneOnly = "Open Thread, Send Message and + Crew are on your iPhone.";
inline constexpr const char* threadsPinsChanged = "Pins travel with the next send.";
inline constexpr const char* starred = "Starred \u2014 on top on your iPhone";
inline constexpr const char* notStarred = "Not starred";

// Setup page sections.
inline constexpr const char* sourcesTitle = "Sources";
inline constexpr const char* privacyTitle = "Privacy & data";
inline constexpr const char* privacyBody =
    "On this Mac: counts and dates only, never what was said and never a name from your contacts. The copies "
    "Plimsy reads are deleted when the read ends, and the file is deleted after it is sent. The file is "
    "locked to "
    "your pairing, so only your iPhone can open it.";
inline constexpr const char* debugTitle = "Debug";
inline constexpr const char* debugLead = "Technical details for testing. Nothing here leaves the Mac.";
inline constexpr const char* exportMetrics = "Write metrics file";

std::string pairedDetail(const std::string& fingerprint);
// The link's question names the link's code: anyone can make a link, so the user pairs only when
// their own iPhone shows the same code.
std::string pairLinkReplaceDetail(const std::string& fingerprint, const std::string& code);
std::string pairLinkPairDetail(const std::string& code);
// Said after either detail when confirming also hands the link's code to the Wi-Fi sync (nothing
// paired over Wi-Fi, no code typed for it): whoever made the link can then sync with this Mac. It
// names the answer that refuses.
std::string pairLinkSyncDetail(const std::string& refuse);
// "Not sent yet", or "Sent Tue 9:05 PM" (English, in the given zone) and the contacts.
std::string statusDetail(std::optional<Date> sentAt, std::optional<std::int64_t> contacts,
                         const std::string& timeZone, const std::string& locale = {});
// The AirDrop hint while a send is ready, running or done.
std::optional<std::string> airDropHint(std::optional<MacSendState> state);
std::string threadActivity(std::int64_t msgs90d, const std::string& locale = {});
// "1 person", else the plain count and " people".
std::string unnamedThread(std::int64_t memberCount);
// "+3 not in your contacts".
std::string notInYourContacts(std::int64_t count, const std::string& locale = {});

}  // namespace plimsy::MacCopy
