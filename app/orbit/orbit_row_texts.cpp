/*
 * Folds a row's words into one number by mixing each text's hash into a running seed. Every step
 * depends on the seed so far, so the same texts in another order normally give another hash.
 */
#include "app/orbit/orbit_row_texts.h"

#include <functional>
#include <string>

#include "signals/linkedin-page/linkedin_list_build.h"

namespace plimsy {

namespace {

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t orbitRowTextsHash(const MacPersonRow& row, const MacLinkedInMarks& marks) {
    std::hash<std::string> hashText;
    std::size_t seed = hashText(row.name);
    mix(seed, hashText(row.company));
    for (const std::string& tag : row.tags) mix(seed, hashText(tag));
    mix(seed, hashText(row.city()));
    mix(seed, hashText(row.cardCity));
    for (const std::string& crew : row.crews) mix(seed, hashText(crew));
    mix(seed, row.context ? hashText(*row.context) : 0);
    if (auto mark = LinkedInMarks::mark(row.keys, marks))
        mix(seed, hashText(mark->company) + 13 + static_cast<std::size_t>(mark->kind));
    // A seed of 0 becomes 1, so 0 can never stand for a real row.
    return seed == 0 ? 1 : seed;
}

}  // namespace plimsy
