// Which Chrome profile the LinkedIn page opens profiles in: whether Chrome is installed, its
// profiles (read off the window's thread), and the profile chosen, remembered in the settings.
// Used on the window's thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "signals/linkedin-page/chrome_profiles.h"

namespace plimsy {

class AppSettings;

class LinkedInChromeChoice {
public:
    // Runs `work` off the window's thread, then `done` with its result on the window's thread
    // (nothing once the page's model is gone).
    using ReadProfiles = std::function<void(std::function<std::vector<ChromeProfile>()> work,
                                            std::function<void(std::vector<ChromeProfile>)> done)>;

    // `settings` remember the choice (may be none); `door` finds Chrome; `chromeChanged` is told
    // after any of the fields really changed.
    LinkedInChromeChoice(std::shared_ptr<AppSettings> settings, LinkedInOutbound& door,
                         ReadProfiles readProfiles, std::function<void()> chromeChanged);

    const std::vector<ChromeProfile>& profiles() const { return chromeProfiles_; }
    bool installed() const { return chromeInstalled_; }
    const std::optional<ChromeInstall>& chrome() const { return chrome_; }
    const std::optional<std::string>& profile() const { return chromeProfile_; }
    // Remembers the choice in the settings too; none forgets it.
    void setProfile(std::optional<std::string> value);
    // Finds Chrome again and reads its profiles.
    void load();
    // The profile to open a link in: the one chosen, when a choice is offered at all.
    std::optional<ChromeProfile> offered() const;

private:
    std::shared_ptr<AppSettings> settings_;
    LinkedInOutbound& door_;
    ReadProfiles readProfiles_;
    std::function<void()> chromeChanged_;
    std::vector<ChromeProfile> chromeProfiles_;
    bool chromeInstalled_ = false;
    std::optional<ChromeInstall> chrome_;
    std::optional<std::string> chromeProfile_;
};

}  // namespace plimsy
