// Which build is running: source revision, build time, version and build number.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "people/base/date.h"

namespace plimsy {

struct BuildStamp {
    // The build's facts as a dictionary of typed values (the shape of a property list).
    using InfoValue = std::variant<std::string, std::int64_t, double, bool>;
    using InfoDictionary = std::map<std::string, InfoValue, std::less<>>;

    static constexpr std::string_view shaKey = "PlimsyGitSHA";
    static constexpr std::string_view builtAtKey = "PlimsyBuiltAt";
    static constexpr std::string_view versionKey = "CFBundleShortVersionString";
    static constexpr std::string_view buildNumberKey = "CFBundleVersion";

    std::string sha = "unknown";
    std::optional<Date> builtAt{};
    std::string version = "?";
    std::string buildNumber = "?";

    BuildStamp() = default;
    // Never fails: a missing, mistyped or unreadable entry keeps the fallback above.
    // The build time is read as "yyyy-MM-dd'T'HH:mm:ss" plus a zone offset
    // ("-0600", "-06:00" or "Z").
    explicit BuildStamp(const std::optional<InfoDictionary>& infoDictionary);

    // The stamp of this build, from the values the build system wrote; read on every call.
    static BuildStamp current();

    // "Plimsy 1.2 (34) · abc1234"
    std::string footLine() const;
    // "Build abc1234", or "Build abc1234 · Jun 1 14:03" with the build time shown in
    // kDisplayTimeZone.
    std::string line() const;

    static constexpr const char* kDisplayTimeZone = "America/Denver";

    bool operator==(const BuildStamp&) const = default;
};

}  // namespace plimsy
