/*
 * Reads a build number out of a loosely typed value and compares the builds of two devices.
 * Whatever is no whole number becomes nothing, and so does the build of a peer that speaks too low
 * a protocol version. isOlder answers false when either build is nothing, so an unknown build
 * never counts as older or newer.
 */
#include "people/sync/sync_build.h"

#include <charconv>
#include <string>
#include <string_view>

#include "people/sync/sync_wire.h"

namespace plimsy::SyncBuild {

std::optional<std::int64_t> current() {
    BuildStamp stamp = BuildStamp::current();
    return parse(BuildStamp::InfoValue(stamp.buildNumber));
}

std::optional<std::int64_t> parse(const std::optional<BuildStamp::InfoValue>& value) {
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<std::int64_t>(&*value)) return *number;
    const auto* text = std::get_if<std::string>(&*value);
    if (!text) return std::nullopt;
    std::string_view digits = *text;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!digits.empty() && blank(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back())) digits.remove_suffix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars accepts a minus but no plus, so one sign is taken off by hand above. A second
    // sign is refused here, or "+-5" would be read as -5.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    // Read with the sign so that the most negative 64-bit value still fits.
    std::string signedDigits = (negative ? "-" : "") + std::string(digits);
    std::int64_t result = 0;
    auto [end, error] =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), result);
    // from_chars stops without an error at the first character it cannot use, so "12a" would pass
    // as 12 without the test of the end.
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size()) return std::nullopt;
    return result;
}

bool isOlder(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
    if (!a || !b) return false;
    return *a > localBuild && *b > localBuild && *a < *b;
}

std::optional<std::int64_t> said(std::optional<std::int64_t> build, std::int64_t speaking) {
    return speaking >= SyncWire::senderBuildVersion ? build : std::nullopt;
}

}  // namespace plimsy::SyncBuild
