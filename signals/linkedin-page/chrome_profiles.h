// Chrome's profiles as the LinkedIn page offers them: the profile folders listed in Chrome's
// "Local State" file, when a choice is worth offering, the remembered choice found again, and
// the two launch arguments that open a profile link in one profile. Pure functions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

struct ChromeProfile {
    std::string directory;  // the folder in Chrome's user-data folder, as --profile-directory takes it
    std::string name;       // the name the user gave it in Chrome

    bool operator==(const ChromeProfile&) const = default;
    auto operator<=>(const ChromeProfile&) const = default;
};

// An installed Chrome (or Chromium): its desktop entry and the folder of its user data.
struct ChromeInstall {
    std::string desktopID;                 // "google-chrome.desktop", "chromium.desktop"
    std::filesystem::path userDataFolder;  // holds "Local State"

    bool operator==(const ChromeInstall&) const = default;
};

namespace ChromeProfiles {
// The settings key of the profile folder chosen for LinkedIn.
inline constexpr const char* rememberedKey = "LinkedInChromeProfile";
// Desktop entries tried in order, each with its user-data folder under the XDG config home.
struct Candidate {
    const char* desktopID;
    const char* configFolder;
};
inline constexpr Candidate candidates[] = {
    {"google-chrome.desktop", "google-chrome"},
    {"chromium.desktop", "chromium"},
    {"chromium-browser.desktop", "chromium"},
};

std::filesystem::path localStateFile(const ChromeInstall& install);
// The profiles in Chrome's order, unlisted ones after by name; an unreadable file gives none.
std::vector<ChromeProfile> parse(std::string_view localState);
// "Default", or "Profile " and one to eight ASCII digits.
bool isProfileFolder(std::string_view folder);
// Chrome is there and has at least two profiles.
bool offered(bool installed, const std::vector<ChromeProfile>& profiles);
// The profile with exactly the remembered folder; none otherwise.
std::optional<ChromeProfile> resolve(const std::optional<std::string>& remembered,
                                     const std::vector<ChromeProfile>& profiles);
// "--profile-directory=<folder>" and the link, only for a profile folder and an https link on
// the LinkedIn web domain or one of its subdomains.
std::optional<std::vector<std::string>> arguments(std::string_view url, std::string_view directory);
}  // namespace ChromeProfiles

// How the LinkedIn page hands work to other applications: the clipboard, the default browser,
// Chrome with a profile, and the contacts application. Implementations never block on the
// application they start.
class LinkedInOutbound {
public:
    virtual ~LinkedInOutbound() = default;
    virtual void copy(const std::string& text) = 0;
    // In the default browser; false when nothing on this computer opened the link.
    virtual bool open(const std::string& url) = 0;
    // In the given Chrome profile; in the default browser without one, when the link or folder
    // may not be used, without Chrome, or when Chrome does not start. False when nothing opened
    // the link.
    virtual bool openInChrome(const std::string& url, const std::optional<std::string>& profileDirectory) = 0;
    // The installed Chrome, or Chromium; none without either.
    virtual std::optional<ChromeInstall> findChrome() = 0;
    // Hands a vCard file to the desktop's application for contact cards; false when none opened it.
    virtual bool openInContacts(const std::filesystem::path& file) = 0;
};

namespace LinkedInReachOutSend {
// What handing a profile link over came to.
enum class Handed {
    notAProfile,  // the link is no LinkedIn profile: nothing was copied or opened
    notOpened,    // nothing on this computer opened the profile
    opened,
};
// Copies the message, then opens the canonical profile link (in the profile folder when given).
Handed send(const std::string& message, const std::string& profileURL, LinkedInOutbound& door,
            const std::optional<std::string>& chromeProfile);
// Opens a profile link as the page does.
Handed openProfile(const std::string& profileURL, LinkedInOutbound& door,
                   const std::optional<std::string>& chromeProfile);
}  // namespace LinkedInReachOutSend

}  // namespace plimsy
