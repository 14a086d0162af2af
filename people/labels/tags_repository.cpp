/*
 * Gives the repository's virtual methods default bodies that do nothing except throw, so a
 * concrete store can override just the operations it keeps. Control goes from each method straight
 * into one shared helper, with a label naming the operation. No state is read or changed before
 * the throw, and arguments are ignored, which is why the parameters are unnamed. A caller
 * therefore sees an exception, not an empty list or a false that could pass for a real answer.
 */
#include "people/labels/tags_repository.h"

#include "people/repository/unsupported_operation.h"

namespace plimsy {

namespace tagsrepository_detail {

// [[noreturn]] is what lets the methods with a result type end without a return statement. If this
// function could return, those methods would run off their end, which is undefined behaviour.
[[noreturn]] void unsupported(const char* operation) {
    throw UnsupportedOperation(operation);
}

}  // namespace tagsrepository_detail

using tagsrepository_detail::unsupported;

// The label is the only thing in the error that separates this overload from the one taking a
// person id, which reports "tags(of:)". Keep the labels distinct.
std::vector<MemberTag> TagsRepository::tags() {
    unsupported("tags()");
}
MemberTag TagsRepository::addTag(const std::string&) {
    unsupported("addTag(_:)");
}
void TagsRepository::renameTag(const std::string&, const std::string&) {
    unsupported("renameTag(_:to:)");
}
void TagsRepository::mergeTag(const std::string&, const std::string&) {
    unsupported("mergeTag(_:into:)");
}
void TagsRepository::deleteTag(const std::string&) {
    unsupported("deleteTag(_:)");
}
void TagsRepository::tag(const std::vector<std::string>&, const std::string&, TagSource) {
    unsupported("tag(_:with:source:)");
}
void TagsRepository::untag(const std::string&, const std::string&) {
    unsupported("untag(_:tag:)");
}
// C++ name hiding applies to this pair: a subclass that overrides just one tags overload hides the
// other for calls made through the subclass type, unless it adds a using declaration.
std::vector<MemberTag> TagsRepository::tags(const std::string&) {
    unsupported("tags(of:)");
}
std::vector<std::string> TagsRepository::peopleTaggedWith(const std::string&) {
    unsupported("people(taggedWith:)");
}
std::optional<PersonCity> TagsRepository::city(const std::string&) {
    unsupported("city(of:)");
}
void TagsRepository::setCity(const std::optional<std::string>&, const std::string&, CitySource) {
    unsupported("setCity(_:for:source:)");
}
std::vector<CityCount> TagsRepository::cities() {
    unsupported("cities()");
}
std::vector<std::string> TagsRepository::peopleInCity(const std::string&) {
    unsupported("people(inCity:)");
}
std::vector<CityCandidate> TagsRepository::cityCandidates() {
    unsupported("cityCandidates()");
}
std::optional<std::string> TagsRepository::knownThrough(const std::string&) {
    unsupported("knownThrough(_:)");
}
void TagsRepository::setKnownThrough(const std::string&, const std::optional<std::string>&) {
    unsupported("setKnownThrough(_:via:)");
}
bool TagsRepository::knownThroughIsDirect(const std::string&) {
    unsupported("knownThroughIsDirect(_:)");
}
void TagsRepository::setKnownThroughDirect(const std::string&) {
    unsupported("setKnownThroughDirect(_:)");
}
void TagsRepository::logRound(const std::string&, const std::string&, RoundOutcome) {
    unsupported("logRound(_:person:outcome:)");
}
std::map<std::string, RoundOutcome> TagsRepository::roundOutcomes(const std::string&) {
    unsupported("roundOutcomes(_:)");
}
void TagsRepository::forgetRound(const std::string&, const std::vector<std::string>&) {
    unsupported("forgetRound(_:people:)");
}
void TagsRepository::unlogRound(const std::string&, const std::string&) {
    unsupported("unlogRound(_:person:)");
}
RoundHistory TagsRepository::roundHistory(const std::vector<std::string>&) {
    unsupported("roundHistory(_:)");
}
std::vector<std::string> TagsRepository::newSinceLastTime() {
    unsupported("newSinceLastTime()");
}
TagsCounts TagsRepository::tagsCounts(const std::optional<Date>&) {
    unsupported("tagsCounts(since:)");
}
TagsSettings TagsRepository::tagsSettings() {
    unsupported("tagsSettings()");
}
void TagsRepository::setTagsSettings(const TagsSettings&) {
    unsupported("setTagsSettings(_:)");
}

}  // namespace plimsy
