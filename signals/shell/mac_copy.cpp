/*
 * Builds the interface words that depend on a state, a count or a caller's text. Apart from one
 * list of styled runs that is built once, nothing is kept between calls. Fingerprints, codes and
 * button names go into the sentences exactly as passed, so the caller must hand them over ready to
 * display.
 */
#include "signals/shell/mac_copy.h"

#include "people/base/number_format.h"

namespace plimsy::MacCopy {

std::string fullDiskAccessTitle(FullDiskAccess::State state) {
    switch (state) {
        case FullDiskAccess::State::granted:
            return "Full Disk Access is on";
        case FullDiskAccess::State::missing:
            return "Allow Full Disk Access";
        case FullDiskAccess::State::nothingToRead:
            return "Nothing to read on this Mac";
    }
    // Reached only by a value outside the enum. Without a default label, a compiler that warns
    // about unhandled enumerators can point here when a state is added.
    return {};
}

std::string fullDiskAccessDetail(FullDiskAccess::State state) {
    switch (state) {
        case FullDiskAccess::State::granted:
            return "Titles, counts and dates only, never what was said. No data leaves your devices.";
        case FullDiskAccess::State::missing:
            return "Nothing leaves your devices.";
        case FullDiskAccess::State::nothingToRead:
            return "This Mac has no Messages or call history yet.";
    }
    return {};
}

bool fullDiskAccessShowsButton(FullDiskAccess::State state) {
    return state == FullDiskAccess::State::missing;
}

// Joined, the runs must spell the same sentence as fullDiskAccessLater, so change both together.
// The spaces around the bold word belong to the plain runs. The list is built on the first call
// and the reference stays valid until the program ends.
const std::vector<TextRun>& fullDiskAccessLaterStyled() {
    static const std::vector<TextRun> runs = {
        {"You don't need to restart Plimsy after allowing so clicking ", false},
        {"Later", true},
        {" is ok.", false}};
    return runs;
}

std::string pairedDetail(const std::string& fingerprint) {
    return "Fingerprint " + fingerprint;
}

std::string pairLinkReplaceDetail(const std::string& fingerprint, const std::string& code) {
    return "This Mac is paired already (fingerprint " + fingerprint +
           "). Pairing with the link replaces it, and the next send carries everything. The link's code is " +
           code + ": replace only if your own iPhone shows the same code.";
}

std::string pairLinkPairDetail(const std::string& code) {
    return "Pairing lets this Mac send its head start to that iPhone. The link's code is " + code +
           ": pair only if your own iPhone shows the same code.";
}

// The refuse argument must match the label of the refusing button: pairLinkNotNow gives a sentence
// ending in "choose “Not now”." The text has no leading space, so whoever appends it to a detail
// adds the separator.
std::string pairLinkSyncDetail(const std::string& refuse) {
    return "This Mac will also sync over Wi-Fi with the device that made this link, which then gets its "
           "head start, phone numbers included. If you didn't make this link on your own iPhone, choose "
           "\u201c" +
           refuse + "\u201d.";
}

std::string statusDetail(std::optional<Date> sentAt, std::optional<std::int64_t> contacts,
                         const std::string& timeZone, const std::string& locale) {
    return sentLine(sentAt, contacts, timeZone, locale);
}

std::optional<std::string> airDropHint(std::optional<MacSendState> state) {
    // An empty optional equals none of these states, so no send at all also gives no hint.
    if (state == MacSendState::ready || state == MacSendState::sending || state == MacSendState::sent)
        return airDropHintText;
    return std::nullopt;
}

std::string threadActivity(std::int64_t msgs90d, const std::string& locale) {
    return formatWholeNumber(msgs90d, locale) + " msgs / 90 d";
}

// Only exactly 1 takes the singular, so 0 gives "0 people". The number is not grouped: 1200 gives
// "1200 people".
std::string unnamedThread(std::int64_t memberCount) {
    return memberCount == 1 ? "1 person" : std::to_string(memberCount) + " people";
}

// The plus sign is fixed text, so a count of 0 still yields a line starting with "+0".
std::string notInYourContacts(std::int64_t count, const std::string& locale) {
    return "+" + formatWholeNumber(count, locale) + " not in your contacts";
}

}  // namespace plimsy::MacCopy
