// The LinkedIn page model's Chrome: whether it is installed, its profiles read on the pool, and
// the profile remembered in the settings.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include "app/settings/app_settings.h"
#include "people/base/atomic_file.h"

namespace plimsy {

void LinkedInMacModel::setChromeProfile(std::optional<std::string> value) {
    if (settings_) {
        const QString key = QString::fromUtf8(ChromeProfiles::rememberedKey);
        if (value)
            settings_->set(key, QString::fromStdString(*value));
        else
            settings_->remove(key);
    }
    store(chromeProfile_, std::move(value), &LinkedInMacModel::chromeChanged);
}

void LinkedInMacModel::loadChromeProfiles() {
    chrome_ = door_->findChrome();
    const bool installed = chrome_.has_value();
    onPool<std::vector<ChromeProfile>>(
        [chrome = chrome_]() -> std::vector<ChromeProfile> {
            if (!chrome) return {};
            try {
                auto bytes = readFileIfPresent(ChromeProfiles::localStateFile(*chrome), 64 << 20);
                return bytes ? ChromeProfiles::parse(*bytes) : std::vector<ChromeProfile>{};
            } catch (const std::exception&) {
                return {};
            }
        },
        [installed](LinkedInMacModel& self, std::vector<ChromeProfile> profiles) {
            self.store(self.chromeInstalled_, installed, &LinkedInMacModel::chromeChanged);
            self.store(self.chromeProfiles_, std::move(profiles), &LinkedInMacModel::chromeChanged);
        });
}

std::optional<ChromeProfile> LinkedInMacModel::offeredChromeProfile() const {
    if (!ChromeProfiles::offered(chromeInstalled_, chromeProfiles_)) return std::nullopt;
    return ChromeProfiles::resolve(chromeProfile_, chromeProfiles_);
}

}  // namespace plimsy
