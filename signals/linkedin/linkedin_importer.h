// One LinkedIn import: read the export, match and score every connection, and store the records
// with the member's earlier decisions kept, reporting each step as it starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_records.h"
#include "signals/linkedin/linkedin_matcher.h"

namespace plimsy {

class LinkedInArchiveSource;
class LinkedInMacStore;

enum class LinkedInImportStep { opening, readingArchive, matching, saving };

namespace LinkedInImporter {

// Reports readingArchive, matching and saving (never opening), synchronously. Over rows of
// earlier exports, every stored record is then matched again as a refresh matches it. Returns
// the counts of every stored record afterwards. An archive refusal or a source error leaves the
// database untouched (not even created); a store error leaves it as the rollback leaves it.
//
// `stopped`, when given, is asked between the steps, while the records are made (on their threads
// too) and between the store's batches: once it answers true, the run throws LinkedInArchiveError::stopped,
// and a write under way is rolled back. Once the write is in, the run no longer stops: only the matching
// again over earlier rows is left out (the next refresh does it).
LinkedInCounts run(const LinkedInArchiveSource& source, const std::string& fileName, LinkedInMacStore& store,
                   const std::vector<LinkedInPhonePerson>& people, Date now,
                   const std::function<void(LinkedInImportStep)>& progress,
                   const std::function<bool()>& stopped = {});

}  // namespace LinkedInImporter

}  // namespace plimsy
