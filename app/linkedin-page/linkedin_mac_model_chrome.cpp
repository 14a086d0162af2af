// The LinkedIn page model's Chrome: whether it is installed, its profiles and the one chosen
// (app/linkedin-page/linkedin_chrome_choice.h).
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

namespace plimsy {

void LinkedInMacModel::setChromeProfile(std::optional<std::string> value) {
    chromeChoice_.setProfile(std::move(value));
}

void LinkedInMacModel::loadChromeProfiles() {
    chromeChoice_.load();
}

std::optional<ChromeProfile> LinkedInMacModel::offeredChromeProfile() const {
    return chromeChoice_.offered();
}

}  // namespace plimsy
