// From what the LinkedIn export holds to stored records: one record per connection with its
// era, shared employer, best phone person and reach-back-out score; and the refresh that
// matches stored records again when the phone's people change, keeping every decision the
// member made. Pure functions of their arguments.
#pragma once

#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_records.h"
#include "signals/linkedin/linkedin_archive_reader.h"
#include "signals/linkedin/linkedin_matcher.h"

namespace plimsy::LinkedInBuild {

// One record per connection, in the archive's order.
std::vector<LinkedInRecord> records(const LinkedInParsedArchive& archive, const std::vector<LinkedInPhonePerson>& people,
                                    Date now);
// The matcher `records` builds first: the phone's people and how many connections carry each
// name. It reads only the connections' names, so it can be made before their other facts.
LinkedInMatcher matcherFor(const std::vector<LinkedInConnection>& connections,
                           const std::vector<LinkedInPhonePerson>& people);
// `records` over a matcher made by `matcherFor` from the same connections.
std::vector<LinkedInRecord> records(const LinkedInParsedArchive& archive, const LinkedInMatcher& matcher, Date now);
// The records matched again over `people` and scored again; one per record, in order.
std::vector<LinkedInRecord> refreshed(const std::vector<LinkedInRecord>& records,
                                      const std::vector<LinkedInPhonePerson>& people, Date now);
// Sets the row's history flag and reach-back-out score from its current match.
void score(LinkedInRecord& record, const LinkedInMatcher& matcher, Date now);

}  // namespace plimsy::LinkedInBuild
