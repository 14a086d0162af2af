// Counts how many people carry at least one of any set of area codes; built once from each
// person's codes, then asked any number of times. Codes compare as exact texts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace plimsy {

class AreaCodeCounter {
public:
    // One list of codes per person, in order; a code listed twice for one person counts once.
    explicit AreaCodeCounter(const std::vector<std::vector<std::string>>& people);

    // The number of distinct people carrying at least one of the codes.
    std::int64_t count(const std::vector<std::string>& codes) const;

    // Per code, the ascending positions of the people who carry it.
    const std::unordered_map<std::string, std::vector<std::size_t>>& byCode() const { return byCode_; }

private:
    std::unordered_map<std::string, std::vector<std::size_t>> byCode_;
};

}  // namespace plimsy
