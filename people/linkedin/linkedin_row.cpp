/*
 * Builds a connection row from an import, orders rows by profile address, and turns rows and their
 * match to and from JSON. The match is written by hand as an object with one case key. The row and
 * its shared era each go through a form that pairs every JSON key with a field and a codec, and
 * the row's form reaches the other two through its "sharedEra" and "match" entries.
 */
#include "people/linkedin/linkedin_row.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/linkedin/linkedin_payload_case.h"
#include "people/sync/record_form.h"

namespace plimsy {

LinkedInRow LinkedInRow::imported(std::string profileURL, std::string name, std::string company,
                                  std::string title, std::optional<Date> connectedOn,
                                  std::optional<std::string> email, std::int64_t messageCount,
                                  std::optional<Date> lastMessageAt, bool endorsedYou, bool youEndorsed,
                                  std::optional<LinkedInSharedEra> sharedEra, bool hasHistory, bool archived,
                                  LinkedInMatch match, std::optional<double> reachBackOutScore,
                                  std::optional<std::string> knownThrough,
                                  std::optional<std::int64_t> matchRank) {
    // Fields without a parameter keep their defaults, so a row built with a confirmed match still
    // has matchAuto false, no candidates and no tags. The store relies on its own copy of the
    // member's decisions, not on this row, when a known connection is imported again.
    LinkedInRow row;
    row.profileURL = std::move(profileURL);
    row.name = std::move(name);
    row.company = std::move(company);
    row.title = std::move(title);
    row.connectedOn = connectedOn;
    row.email = std::move(email);
    row.messageCount = messageCount;
    row.lastMessageAt = lastMessageAt;
    row.endorsedYou = endorsedYou;
    row.youEndorsed = youEndorsed;
    row.sharedEra = std::move(sharedEra);
    row.hasHistory = hasHistory;
    row.archived = archived;
    row.match = std::move(match);
    row.reachBackOutScore = reachBackOutScore;
    row.knownThrough = std::move(knownThrough);
    row.matchRank = matchRank;
    return row;
}

// The result points into the caller's vector, so that vector must outlive it and must not be
// resized or reordered while the pointers are in use.
std::vector<const LinkedInRow*> byProfileURL(const std::vector<LinkedInRow>& rows) {
    // Each address is normalised once, not at every comparison; UTF-8 byte order is code point
    // order, so comparing the normal forms is unicode::compareNfc.
    struct Keyed {
        std::string key;
        const LinkedInRow* row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const LinkedInRow& row : rows) keyed.push_back({unicode::nfc(row.profileURL), &row});
    // Two spellings of an address that differ only in composed or decomposed accents have equal
    // keys here, and the stable sort then leaves them in input order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<const LinkedInRow*> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& each : keyed) sorted.push_back(each.row);
    return sorted;
}

// The case names must stay the same as the list in from_json. A new kind needs an entry here, in
// the kinds table and in that list.
void to_json(nlohmann::json& json, const LinkedInMatch& match) {
    switch (match.kind) {
        case LinkedInMatch::Kind::none:
            return linkedincase::write(json, "none", std::nullopt);
        case LinkedInMatch::Kind::likely:
            return linkedincase::write(json, "likely", match.personID);
        case LinkedInMatch::Kind::confirmed:
            return linkedincase::write(json, "confirmed", match.personID);
        case LinkedInMatch::Kind::rejected:
            return linkedincase::write(json, "rejected", match.personID);
    }
}

void from_json(const nlohmann::json& json, LinkedInMatch& match) {
    // Indexed by the position of the case name found below, so both lists must keep the same
    // order: "confirmed" is at index 2, and kinds[2] is confirmed.
    static constexpr LinkedInMatch::Kind kinds[] = {LinkedInMatch::Kind::none, LinkedInMatch::Kind::likely,
                                                    LinkedInMatch::Kind::confirmed,
                                                    LinkedInMatch::Kind::rejected};
    // Index 0 is "none", the one case without a person; the test marks the other three as carrying
    // an id.
    linkedincase::Found found = linkedincase::read(json, {"none", "likely", "confirmed", "rejected"},
                                                   [](std::size_t index) { return index != 0; });
    match = LinkedInMatch{kinds[found.index], found.payload};
}

namespace {

using namespace recordform;

// Must stand above rowForm, which names it as a template argument.
const Form<LinkedInSharedEra> sharedEraForm{
    {"employer", &LinkedInSharedEra::employer, text},
    {"era", &LinkedInSharedEra::era, text},
};

// The strings are the wire format shared by both devices, so renaming a field in C++ must leave
// its string alone. A field added to LinkedInRow travels only once it has an entry here.
const Form<LinkedInRow> rowForm{
    {"profileURL", &LinkedInRow::profileURL, text},
    {"name", &LinkedInRow::name, text},
    {"company", &LinkedInRow::company, text},
    {"title", &LinkedInRow::title, text},
    {"connectedOn", &LinkedInRow::connectedOn, wireDate},
    {"email", &LinkedInRow::email, text},
    {"messageCount", &LinkedInRow::messageCount, integer},
    {"lastMessageAt", &LinkedInRow::lastMessageAt, wireDate},
    {"endorsedYou", &LinkedInRow::endorsedYou, flag},
    {"youEndorsed", &LinkedInRow::youEndorsed, flag},
    {"sharedEra", &LinkedInRow::sharedEra, nested<sharedEraForm>},
    {"sharedEmployer", &LinkedInRow::sharedEmployer, text},
    {"phoneLastAt", &LinkedInRow::phoneLastAt, wireDate},
    {"hasHistory", &LinkedInRow::hasHistory, flag},
    {"archived", &LinkedInRow::archived, flag},
    {"match", &LinkedInRow::match, coded<LinkedInMatch>},
    {"reachBackOutScore", &LinkedInRow::reachBackOutScore, real},
    {"knownThrough", &LinkedInRow::knownThrough, text},
    {"matchRank", &LinkedInRow::matchRank, integer},
    {"matchAuto", &LinkedInRow::matchAuto, flag},
    {"candidates", &LinkedInRow::candidates, list<text>},
    {"reconnectReason", &LinkedInRow::reconnectReason, text},
    {"updateAsk", &LinkedInRow::updateAsk, coded<LinkedInUpdateAsk>},
    {"places", &LinkedInRow::places, list<coded<LinkedInPlace>>},
    {"updateDone", &LinkedInRow::updateDone, coded<LinkedInUpdateDone>},
    {"tags", &LinkedInRow::tags, list<text>},
    {"reasonAt", &LinkedInRow::reasonAt, wireDate},
    {"matchMove", &LinkedInRow::matchMove, coded<LinkedInMatchMoveReceipt>},
    {"sharedEmployerOverlap", &LinkedInRow::sharedEmployerOverlap, flag},
};

}  // namespace

// Supplies the conversions declared in the header for both records, each driven by its form.
PLIMSY_RECORD_JSON(LinkedInSharedEra, sharedEraForm)
PLIMSY_RECORD_JSON(LinkedInRow, rowForm)

}  // namespace plimsy
