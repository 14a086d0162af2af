/*
 * Keeps tag lists in one cleaned shape and counts tags across rows. Tags are the same when their
 * MemberTag::key is the same, while the spelling shown is the first one met. Adding, removing, the
 * digest, the counts and the edit's constructor all go through clean(). The result of counts() is
 * meant for merged(), which matches it to the phone's tags by that same key.
 */
#include "people/linkedin/linkedin_tags.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "people/base/unicode.h"
#include "people/linkedin/linkedin_row.h"
#include "people/sync/record_form.h"

namespace plimsy::LinkedInTags {

std::vector<std::string> clean(const std::vector<std::string>& tags) {
    std::vector<std::string> out;
    std::set<std::string> taken;
    for (const std::string& tag : tags) {
        // The limit is on tags kept, not tags read: 3 rejected tags followed by 45 different ones
        // still give 40.
        if (out.size() >= most) break;
        std::optional<std::string> cleaned = MemberTag::clean(tag);
        if (!cleaned) continue;
        // The key must be taken before the move empties `cleaned`.
        if (taken.insert(MemberTag::key(*cleaned)).second) out.push_back(std::move(*cleaned));
    }
    return out;
}

// Order and spelling both show in the digest, so the same tags in another order give another text.
std::string digest(const std::vector<std::string>& tags) {
    std::string out;
    for (const std::string& tag : clean(tags)) {
        if (!out.empty()) out += '\x1E';
        out += tag;
    }
    return out;
}

// The new tag goes last, so a spelling already in the list wins, and a list that already holds 40
// different tags comes back without it.
std::vector<std::string> adding(std::string_view tag, const std::vector<std::string>& tags) {
    std::vector<std::string> out = tags;
    out.emplace_back(tag);
    return clean(out);
}

// Drops each entry with the tag's key, whatever its spelling. The rest is cleaned too, so the list
// can change even when the tag was not in it.
std::vector<std::string> removing(std::string_view tag, const std::vector<std::string>& tags) {
    const std::string key = MemberTag::key(tag);
    std::vector<std::string> kept;
    for (const std::string& entry : tags)
        if (MemberTag::key(entry) != key) kept.push_back(entry);
    return clean(kept);
}

bool has(std::string_view tag, const std::vector<std::string>& tags) {
    const std::string key = MemberTag::key(tag);
    return std::any_of(tags.begin(), tags.end(),
                       [&key](const std::string& entry) { return MemberTag::key(entry) == key; });
}

bool counts(const LinkedInRow& row) {
    return !row.match.isConfirmed() && !row.tags.empty();
}

int compareLabels(std::string_view a, std::string_view b) {
    return unicode::localizedCaseInsensitiveCompare(a, b);
}

std::vector<LinkedInTagCount> counts(const std::vector<LinkedInRow>& rows) {
    std::map<std::string, LinkedInTagCount> byKey;
    // The walk order decides which spelling becomes the label, so it comes from byProfileURL and
    // not from the caller's order.
    for (const LinkedInRow* row : byProfileURL(rows)) {
        if (!counts(*row)) continue;
        // Cleaning drops repeats, so one row adds at most 1 to a tag.
        for (const std::string& tag : clean(row->tags)) {
            // An existing entry keeps its spelling; a new one starts at 0, and the next line makes
            // it 1.
            auto [entry, isNew] = byKey.try_emplace(MemberTag::key(tag), LinkedInTagCount{tag, 0});
            ++entry->second.people;
        }
    }
    std::vector<LinkedInTagCount> out;
    for (auto& [key, count] : byKey) out.push_back(count);
    std::stable_sort(out.begin(), out.end(), [](const LinkedInTagCount& a, const LinkedInTagCount& b) {
        if (a.people != b.people) return a.people > b.people;
        return compareLabels(a.tag, b.tag) < 0;
    });
    return out;
}

std::vector<MemberTag> merged(const std::vector<MemberTag>& phoneTags,
                              const std::vector<LinkedInTagCount>& counts) {
    // With nothing to add, the phone's own order is kept; otherwise the whole list is sorted anew.
    if (counts.empty()) return phoneTags;
    std::vector<MemberTag> out = phoneTags;
    std::map<std::string, std::size_t> index;
    // Positions stay good while `out` grows below, where pointers into it would not.
    for (std::size_t i = 0; i < out.size(); ++i) index[MemberTag::key(out[i].name)] = i;
    for (const LinkedInTagCount& count : counts) {
        const std::string key = MemberTag::key(count.tag);
        auto found = index.find(key);
        if (found != index.end()) {
            // The phone tag keeps its name and id: 4 people there and 2 here give 6.
            out[found->second].people += count.people;
        } else {
            // Not entered in `index`, so `counts` should hold a key only once, as counts() leaves
            // it. The id made from the key and the fixed date give the same tag on each call.
            out.push_back(
                MemberTag{std::string(idPrefix) + key, count.tag, Date::since1970(0), count.people});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const MemberTag& a, const MemberTag& b) {
        if (a.people != b.people) return a.people > b.people;
        return compareLabels(a.name, b.name) < 0;
    });
    return out;
}

}  // namespace plimsy::LinkedInTags

namespace plimsy {

SyncLinkedInTags::SyncLinkedInTags(std::string profileURL, const std::vector<std::string>& tags, Date actedAt,
                                   SyncDevice device)
    : profileURL(std::move(profileURL)), tags(LinkedInTags::clean(tags)), actedAt(actedAt), device(device) {}

namespace {

using namespace recordform;

const Form<SyncLinkedInTags> tagsEditForm{
    {"u", &SyncLinkedInTags::profileURL, text},
    {"tg", &SyncLinkedInTags::tags, list<text>},
    {"at", &SyncLinkedInTags::actedAt, wireDate},
    {"d", &SyncLinkedInTags::device, enumeration<allSyncDevices>},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncLinkedInTags, tagsEditForm)

}  // namespace plimsy
