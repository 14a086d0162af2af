// Made-up people and short feature explanations that the LinkedIn feature can show before
// anything is imported. Every sample person is invented.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace plimsy {

struct LinkedInSample {
    std::string name;
    std::string title;
    std::string company;
    std::string line;  // how the member knows the person
    std::int64_t messages = 0;
    bool endorsed = false;
    bool emailed = false;
    std::string quiet;  // how long the person has been quiet

    // company, " · ", title.
    std::string subtitle() const;

    bool operator==(const LinkedInSample&) const = default;
};

struct LinkedInExample {
    std::string id;
    std::string title;
    std::string line;

    bool operator==(const LinkedInExample&) const = default;
};

namespace LinkedInSamples {

inline constexpr std::size_t shownCount = 8;
const std::vector<LinkedInExample>& examples();
const std::set<std::string>& inventedSurnames();
// 8 fixed samples, then 32 generated ones.
const std::vector<LinkedInSample>& all();
// The first shownCount of all().
std::vector<LinkedInSample> shown();
// Generated sample number i, 0 to 31.
LinkedInSample generated(std::size_t i);

}  // namespace LinkedInSamples

}  // namespace plimsy
