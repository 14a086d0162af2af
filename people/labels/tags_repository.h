// The tags feature's interface of the people store: tags and who carries them, cities and
// known-through links, and the round log with its counts and settings. A store that keeps none
// of this still conforms: every operation throws UnsupportedOperation ("… is not supported by
// this store") until the store supplies it. Errors are OrbitError unless an operation says
// otherwise; a bad tag request is OrbitError::invalidTag.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/labels/person_city.h"
#include "people/labels/round_skip.h"
#include "people/labels/tags_settings.h"
#include "people/model/member_tag.h"

namespace plimsy {

class TagsRepository {
public:
    virtual ~TagsRepository() = default;

    // --- Tags ---
    virtual std::vector<MemberTag> tags();
    virtual MemberTag addTag(const std::string& name);
    virtual void renameTag(const std::string& tagID, const std::string& to);
    virtual void mergeTag(const std::string& tagID, const std::string& into);
    virtual void deleteTag(const std::string& tagID);
    virtual void tag(const std::vector<std::string>& personIDs, const std::string& tagID, TagSource source);
    virtual void untag(const std::string& personID, const std::string& tagID);
    virtual std::vector<MemberTag> tags(const std::string& personID);
    virtual std::vector<std::string> peopleTaggedWith(const std::string& tagID);

    // --- Cities and known-through links ---
    virtual std::optional<PersonCity> city(const std::string& personID);
    virtual void setCity(const std::optional<std::string>& city, const std::string& personID,
                         CitySource source);
    virtual std::vector<CityCount> cities();
    virtual std::vector<std::string> peopleInCity(const std::string& city);
    virtual std::vector<CityCandidate> cityCandidates();
    virtual std::optional<std::string> knownThrough(const std::string& personID);
    virtual void setKnownThrough(const std::string& personID, const std::optional<std::string>& via);
    virtual bool knownThroughIsDirect(const std::string& personID);
    virtual void setKnownThroughDirect(const std::string& personID);

    // --- Round log, counts and settings ---
    virtual void logRound(const std::string& roundID, const std::string& personID, RoundOutcome outcome);
    // Each person's newest outcome in the round.
    virtual std::map<std::string, RoundOutcome> roundOutcomes(const std::string& roundID);
    virtual void forgetRound(const std::string& roundID, const std::vector<std::string>& personIDs);
    virtual void unlogRound(const std::string& roundID, const std::string& personID);
    // Round id to person id to that person's entries, oldest first; no empty maps or lists. One
    // round's map is what the rounds' rules take (TagPeopleRound::History, CityPull's history).
    virtual RoundHistory roundHistory(const std::vector<std::string>& roundIDs);
    virtual std::vector<std::string> newSinceLastTime();
    virtual TagsCounts tagsCounts(const std::optional<Date>& since);
    virtual TagsSettings tagsSettings();
    virtual void setTagsSettings(const TagsSettings& settings);
};

}  // namespace plimsy
