// The three database writers of a sample, and the shared rules they follow.
#pragma once

#include <filesystem>
#include <string>

#include "tools/sample-source/sample_source.h"
#include "tools/sample-source/sample_world.h"

namespace plimsy::sample_source {

// The plain form a handle is tallied under: lower case for an address, E.164 for a number written with
// a "+" or as ten US digits, the text itself otherwise (short codes, business ids).
std::string tallyKey(const std::string& rawId);

// Readies a root for a generation: refuses one that holds databases it did not write or prepared
// copies, clears the folders of an earlier generation, and leaves the marker. Throws SampleSourceError.
void prepareRoot(const std::filesystem::path& root);

// The number of newest rows of `rows` that a writer leaves in the live log.
int walTail(int rows);

// Apple-epoch nanoseconds of a Messages date value (seconds or nanoseconds); 0 stays 0.
int64_t messageDateNanos(int64_t value);

void writeMessages(const World& world, const std::filesystem::path& file, SampleSourceSummary& summary);
void writeCalls(const World& world, const std::filesystem::path& file, SampleSourceSummary& summary);
void writeAddressBooks(const World& world, const std::filesystem::path& folder, SampleSourceSummary& summary);

// The schemas, also used when a helper has to create a missing database.
extern const char* const kMessagesSchema;
extern const char* const kMessagesIndexes;
extern const char* const kCallsSchema;
extern const char* const kAddressBookSchema;

// Core Data entity numbers of the AddressBook records.
inline constexpr int64_t kContactEntity = 22;
inline constexpr int64_t kGroupEntity = 23;
inline constexpr int64_t kCallEntity = 2;

}  // namespace plimsy::sample_source
