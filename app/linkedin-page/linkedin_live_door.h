// The LinkedIn page's door to the desktop: the clipboard, the default browser, Chrome (or
// Chromium) started with a profile folder and the link as two arguments, never through a
// shell, and the desktop's application for contact cards. A link is opened on the caller's
// thread (the window's), and the answer is whether the desktop's default, or Chrome, took it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "signals/linkedin-page/chrome_profiles.h"

namespace plimsy {

class DesktopApps;

class LinkedInLiveDoor : public LinkedInOutbound {
public:
    // The desktop whose default browser opens the links; none: the desktop's own, through GIO.
    explicit LinkedInLiveDoor(std::shared_ptr<DesktopApps> desktop = nullptr);

    void copy(const std::string& text) override;
    bool open(const std::string& url) override;
    bool openInChrome(const std::string& url, const std::optional<std::string>& profileDirectory) override;
    std::optional<ChromeInstall> findChrome() override;
    bool openInContacts(const std::filesystem::path& file) override;

    // Where cards for the contacts application are written: a private (0700) folder in the
    // user's cache folder, which no other user can plant a link in.
    static std::filesystem::path contactsFolder();
    // Makes the folder private (0700, not a link, owned by this user) and writes the card
    // atomically; none when either fails.
    static std::optional<std::filesystem::path> writeCard(const std::filesystem::path& folder,
                                                          const std::string& fileName,
                                                          const std::string& vCard);

private:
    std::shared_ptr<DesktopApps> desktop_;
};

}  // namespace plimsy
