// The Chrome profile the LinkedIn page opens profiles in: Chrome found, its profiles read off
// the window's thread, the choice remembered in the settings.
#include "app/linkedin-page/linkedin_chrome_choice.h"

#include <exception>

#include "app/linkedin-page/linkedin_field.h"
#include "app/settings/app_settings.h"
#include "people/base/atomic_file.h"

namespace plimsy {

LinkedInChromeChoice::LinkedInChromeChoice(std::shared_ptr<AppSettings> settings, LinkedInOutbound& door,
                                           ReadProfiles readProfiles, std::function<void()> chromeChanged)
    : settings_(std::move(settings)),
      door_(door),
      readProfiles_(std::move(readProfiles)),
      chromeChanged_(std::move(chromeChanged)) {
    // Asks the member, as the parameter has already been moved from. The remembered profile is put
    // in place without telling chromeChanged_.
    if (settings_) chromeProfile_ = settings_->string(QString::fromUtf8(ChromeProfiles::rememberedKey));
}

void LinkedInChromeChoice::setProfile(std::optional<std::string> value) {
    // Without settings the choice still takes effect, but lasts only as long as this object.
    if (settings_) {
        const QString key = QString::fromUtf8(ChromeProfiles::rememberedKey);
        if (value)
            settings_->set(key, QString::fromStdString(*value));
        else
            settings_->remove(key);
    }
    storeField(chromeProfile_, std::move(value), chromeChanged_);
}

void LinkedInChromeChoice::load() {
    // chrome_ changes at once, while installed and the profiles follow when the reading is done,
    // so for a while chrome() can be ahead of installed().
    chrome_ = door_.findChrome();
    const bool installed = chrome_.has_value();
    readProfiles_(
        [chrome = chrome_]() -> std::vector<ChromeProfile> {
            if (!chrome) return {};
            try {
                auto bytes = readFileIfPresent(ChromeProfiles::localStateFile(*chrome), 64 << 20);
                return bytes ? ChromeProfiles::parse(*bytes) : std::vector<ChromeProfile>{};
            } catch (const std::exception&) {
                return {};
            }
        },
        [this, installed](std::vector<ChromeProfile> profiles) {
            // Each field tells for itself: a first load that finds Chrome with two profiles tells
            // twice, and at the first the list is still empty.
            storeField(chromeInstalled_, installed, chromeChanged_);
            storeField(chromeProfiles_, std::move(profiles), chromeChanged_);
        });
}

std::optional<ChromeProfile> LinkedInChromeChoice::offered() const {
    // Only the answer is withheld; the remembered choice stays in chromeProfile_ for when a choice
    // is offered again.
    if (!ChromeProfiles::offered(chromeInstalled_, chromeProfiles_)) return std::nullopt;
    return ChromeProfiles::resolve(chromeProfile_, chromeProfiles_);
}

}  // namespace plimsy
