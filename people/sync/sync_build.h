// The build numbers the two devices tell each other during a sync, so that each can say when
// the other runs an older build.
#pragma once

#include <cstdint>
#include <optional>

#include "people/model/build_stamp.h"

namespace plimsy {

namespace SyncBuild {

// The build number of a local development build; builds at or below it are never compared.
inline constexpr std::int64_t localBuild = 1;

// This application's build number ("CFBundleVersion" of the build's facts), or nothing.
std::optional<std::int64_t> current();
// An integer is the build; a text trimmed of spaces and tabs is read as a decimal integer with
// an optional sign; anything else (a fraction, a letter, a digit group separator, a flag, a
// date, nothing) gives nothing.
std::optional<std::int64_t> parse(const std::optional<BuildStamp::InfoValue>& value);
// Whether `a` is a real build (2 or more) older than the real build `b`.
bool isOlder(std::optional<std::int64_t> a, std::optional<std::int64_t> b);
// The build a peer sent, trusted only from protocol version 6 on.
std::optional<std::int64_t> said(std::optional<std::int64_t> build, std::int64_t speaking);

}  // namespace SyncBuild

// What was last heard from the peer in a sync.
struct SyncPeerHeard {
    std::optional<std::int64_t> version;
    std::optional<std::int64_t> build;

    bool operator==(const SyncPeerHeard&) const = default;
};

}  // namespace plimsy
