#include "signals/linkedin-page/chrome_profiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "people/base/unicode.h"
#include "signals/linkedin/linkedin_url.h"

namespace plimsy {

namespace ChromeProfiles {

namespace {
constexpr std::string_view linkedInDomain = "linkedin.com";

bool allAsciiDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::filesystem::path localStateFile(const ChromeInstall& install) {
    return install.userDataFolder / "Local State";
}

bool isProfileFolder(std::string_view folder) {
    if (folder == "Default") return true;
    constexpr std::string_view prefix = "Profile ";
    if (folder.size() > 16 || folder.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = folder.substr(prefix.size());
    return digits.size() >= 1 && digits.size() <= 8 && allAsciiDigits(digits);
}

std::vector<ChromeProfile> parse(std::string_view localState) {
    const auto json = nlohmann::json::parse(localState, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    const auto profile = json.find("profile");
    if (profile == json.end() || !profile->is_object()) return {};
    const auto cache = profile->find("info_cache");
    if (cache == profile->end() || !cache->is_object()) return {};

    std::vector<ChromeProfile> profiles;
    for (const auto& [folder, value] : cache->items()) {
        if (!isProfileFolder(folder) || !value.is_object()) continue;
        const auto name = value.find("name");
        if (name == value.end() || !name->is_string()) continue;
        std::string shown = unicode::trimWhitespace(name->get<std::string>());
        profiles.push_back({folder, shown.empty() ? folder : shown});
    }

    std::map<std::string, std::size_t> rank;
    if (const auto order = profile->find("profiles_order"); order != profile->end() && order->is_array()) {
        for (const auto& entry : *order)
            if (entry.is_string()) rank.emplace(entry.get<std::string>(), rank.size());
    }
    auto rankOf = [&](const ChromeProfile& p) {
        auto found = rank.find(p.directory);
        return found == rank.end() ? rank.size() : found->second;
    };
    std::stable_sort(profiles.begin(), profiles.end(), [&](const ChromeProfile& a, const ChromeProfile& b) {
        const auto ra = rankOf(a), rb = rankOf(b);
        if (ra != rb) return ra < rb;
        return unicode::localizedStandardCompare(a.name, b.name) < 0;
    });
    return profiles;
}

bool offered(bool installed, const std::vector<ChromeProfile>& profiles) {
    return installed && profiles.size() >= 2;
}

std::optional<ChromeProfile> resolve(const std::optional<std::string>& remembered,
                                     const std::vector<ChromeProfile>& profiles) {
    if (!remembered) return std::nullopt;
    for (const ChromeProfile& profile : profiles)
        if (profile.directory == *remembered) return profile;
    return std::nullopt;
}

std::optional<std::vector<std::string>> arguments(std::string_view url, std::string_view directory) {
    if (!isProfileFolder(directory)) return std::nullopt;
    constexpr std::string_view scheme = "https://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (auto colon = authority.find(':'); colon != std::string_view::npos)
        authority = authority.substr(0, colon);
    const std::string host = unicode::asciiLowercased(authority);
    const bool onDomain =
        host == linkedInDomain || (host.size() > linkedInDomain.size() + 1 &&
                                   host.compare(host.size() - linkedInDomain.size() - 1, std::string::npos,
                                                "." + std::string(linkedInDomain)) == 0);
    if (!onDomain) return std::nullopt;
    return std::vector<std::string>{"--profile-directory=" + std::string(directory), std::string(url)};
}

}  // namespace ChromeProfiles

namespace LinkedInReachOutSend {

Handed openProfile(const std::string& profileURL, LinkedInOutbound& door,
                   const std::optional<std::string>& chromeProfile) {
    auto canonical = LinkedInURL::canonical(profileURL);
    if (!canonical) return Handed::notAProfile;
    const bool opened = chromeProfile ? door.openInChrome(*canonical, chromeProfile) : door.open(*canonical);
    return opened ? Handed::opened : Handed::notOpened;
}

Handed send(const std::string& message, const std::string& profileURL, LinkedInOutbound& door,
            const std::optional<std::string>& chromeProfile) {
    if (!LinkedInURL::canonical(profileURL)) return Handed::notAProfile;
    door.copy(message);
    return openProfile(profileURL, door, chromeProfile);
}

}  // namespace LinkedInReachOutSend

}  // namespace plimsy
