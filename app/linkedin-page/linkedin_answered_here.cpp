// The rows answered on this computer, kept until a snapshot shown holds their answers.
#include "app/linkedin-page/linkedin_answered_here.h"

#include "app/linkedin-page/linkedin_field.h"

namespace plimsy {

void LinkedInAnsweredHere::insert(const std::string& url) {
    // Held in a set, so a row answered twice is held once, though changed_ is told on each call.
    rows_.insert(url);
    changed_();
}

void LinkedInAnsweredHere::insertAll(const std::vector<std::string>& urls) {
    for (const auto& url : urls) rows_.insert(url);
    changed_();
}

void LinkedInAnsweredHere::storing(const std::vector<std::string>& urls) {
    for (const auto& url : urls) ++storing_[url];
}

void LinkedInAnsweredHere::stored(const std::vector<std::string>& urls, std::int64_t newestLoad) {
    for (const auto& url : urls) {
        // Counts the acts still storing per row: with two running for one url, the first to end
        // leaves 1 and the second erases the entry.
        if (--storing_[url] <= 0) storing_.erase(url);
        storedAfterLoad_[url] = newestLoad;
    }
}

void LinkedInAnsweredHere::refused(const std::vector<std::string>& urls) {
    for (const auto& url : urls) rows_.erase(url);
    changed_();
}

void LinkedInAnsweredHere::forgetStored(std::int64_t revision) {
    std::set<std::string> kept;
    for (const auto& url : rows_) {
        const auto stored = storedAfterLoad_.find(url);
        // Stored with newest load 5, a row stays through the snapshot of revision 5 and goes with
        // that of 6. A row with no entry here counts as read back, so only a store still running
        // keeps it.
        const bool readBack = stored == storedAfterLoad_.end() || stored->second < revision;
        if (storing_.count(url) || !readBack) kept.insert(url);
    }
    std::erase_if(storedAfterLoad_,
                  [&](const auto& entry) { return !storing_.count(entry.first) && entry.second < revision; });
    storeField(rows_, std::move(kept), changed_);
}

}  // namespace plimsy
