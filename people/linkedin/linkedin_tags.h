// Tag lists of LinkedIn rows: the cleaning rule every holder applies, the digest, adding,
// removing and finding a tag, counting tags over rows and folding those counts into the
// phone's tag list, and the wire record of one row's new tag list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/member_tag.h"
#include "people/sync/sync_device.h"

namespace plimsy {

struct LinkedInRow;

// How many rows carry a tag, under its first spelling.
struct LinkedInTagCount {
    std::string tag;
    std::int64_t people = 0;

    std::string id() const { return MemberTag::key(tag); }
    bool operator==(const LinkedInTagCount&) const = default;
};

namespace LinkedInTags {

inline constexpr std::size_t most = 40;
inline constexpr std::string_view idPrefix = "linkedin-tag:";

// Each tag cleaned as a label, repeats by key dropped (the first spelling wins), at most 40.
std::vector<std::string> clean(const std::vector<std::string>& tags);
// The cleaned tags joined by U+001E.
std::string digest(const std::vector<std::string>& tags);
std::vector<std::string> adding(std::string_view tag, const std::vector<std::string>& tags);
std::vector<std::string> removing(std::string_view tag, const std::vector<std::string>& tags);
bool has(std::string_view tag, const std::vector<std::string>& tags);
// A row's tags count unless it is confirmed to a person (the card carries them then).
bool counts(const LinkedInRow& row);
// Tag counts over the rows that count, most carried first.
std::vector<LinkedInTagCount> counts(const std::vector<LinkedInRow>& rows);
// The phone's tags with the counts added in; a count no phone tag has becomes a tag of its own.
std::vector<MemberTag> merged(const std::vector<MemberTag>& phoneTags,
                              const std::vector<LinkedInTagCount>& counts);

// Orders labels by the locale's case-insensitive order; <0, 0, >0.
int compareLabels(std::string_view a, std::string_view b);

}  // namespace LinkedInTags

// One row's whole tag list as set at one moment on one device:
// {"u": profile address, "tg": tags, "at": date, "d": device}, all required.
struct SyncLinkedInTags {
    static constexpr std::string_view idSuffix = "tags";

    std::string profileURL;
    std::vector<std::string> tags;
    Date actedAt;
    SyncDevice device = SyncDevice::phone;

    SyncLinkedInTags() = default;
    // Cleans the tags; decoding keeps them as they came.
    SyncLinkedInTags(std::string profileURL, const std::vector<std::string>& tags, Date actedAt,
                     SyncDevice device);

    std::string id() const { return profileURL + "|" + std::string(idSuffix); }

    bool operator==(const SyncLinkedInTags&) const = default;
};

void to_json(nlohmann::json& json, const SyncLinkedInTags& edit);
void from_json(const nlohmann::json& json, SyncLinkedInTags& edit);

}  // namespace plimsy
