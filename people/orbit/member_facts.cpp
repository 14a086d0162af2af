/*
 * Fills, stores and hashes the facts about the user that other rules compare people with. Names
 * pass through NameNormalizer when added, and lookups must use the same normalized form. The JSON
 * reader takes the sets as they stand, without normalizing them again.
 */
#include "people/orbit/member_facts.h"
#include "people/base/hash_combine.h"

#include <utility>
#include <vector>

#include "people/base/json_coding.h"
#include "people/model/name_normalizer.h"

namespace plimsy {

namespace {

template <class T>
std::set<T> requiredSet(const nlohmann::json& json, const char* key) {
    auto list = json::getRequired<std::vector<T>>(json, key);
    return std::set<T>(list.begin(), list.end());
}

}  // namespace

// The two keys are independent: a name for which fullNameKey gives nothing can still add its
// surname. Sets make adding the same name twice harmless.
void MemberFacts::add(const std::optional<MemberName>& memberName) {
    if (!memberName) return;
    std::string surname = NameNormalizer::normalize(memberName->family);
    if (!surname.empty()) surnames.insert(std::move(surname));
    if (auto key = NameNormalizer::fullNameKey(memberName->given, memberName->family))
        ownFullNames.insert(std::move(*key));
}

// Member facts keep their own coder: their fields are sets, written as sorted lists.
void to_json(nlohmann::json& json, const MemberFacts& value) {
    json = nlohmann::json::object();
    // Set up as an array first, so that a user without handles is written as [] and the required
    // key is there when read back.
    json["ownHandles"] = nlohmann::json::array();
    for (const auto& handle : value.ownHandles) json["ownHandles"].push_back(handle);
    json["surnames"] = value.surnames;
    json["workDomains"] = value.workDomains;
    json["ownFullNames"] = value.ownFullNames;
}

void from_json(const nlohmann::json& json, MemberFacts& value) {
    // Reads into a local object, so a missing key or bad entry that throws leaves the caller's
    // value unchanged.
    MemberFacts out;
    out.ownHandles = requiredSet<NormalizedHandle>(json, "ownHandles");
    out.surnames = requiredSet<std::string>(json, "surnames");
    out.workDomains = requiredSet<std::string>(json, "workDomains");
    out.ownFullNames = requiredSet<std::string>(json, "ownFullNames");
    value = std::move(out);
}

}  // namespace plimsy

std::size_t std::hash<plimsy::MemberFacts>::operator()(const plimsy::MemberFacts& value) const noexcept {
    std::size_t seed = 0;
    // Sets iterate in sorted order, so equal facts give equal hashes however they were filled.
    for (const auto& handle : value.ownHandles)
        plimsy::hashCombine(seed, std::hash<plimsy::NormalizedHandle>{}(handle));
    plimsy::hashCombine(seed, value.ownHandles.size());
    for (const auto* set : {&value.surnames, &value.workDomains, &value.ownFullNames}) {
        for (const auto& text : *set) plimsy::hashCombine(seed, std::hash<std::string>{}(text));
        // The size marks where one set ends. Without it, "lee" as the only surname and "lee" as
        // the only work domain would feed the same sequence into the seed.
        plimsy::hashCombine(seed, set->size());
    }
    return seed;
}
