#include "signals/reading/bench_rank.h"

namespace plimsy {

std::optional<std::string> BenchRank::normPhone(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return std::nullopt;
    if (digits.size() == 11 && digits.front() == '1') digits.erase(0, 1);
    if (digits.size() >= 10) digits = digits.substr(digits.size() - 10);
    return digits;
}

}  // namespace plimsy
