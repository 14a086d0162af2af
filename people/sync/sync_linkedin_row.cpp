/*
 * Converts a LinkedIn row to its compact wire form and back, compares wire rows and codes them as
 * JSON. A match crosses as lists of keys and not as an id: the reading side passes each list to
 * the caller's resolver and settles the match from the ids that come back, so the kind it ends up
 * with can differ from the kind sent. Reason, places and tags are cleaned in both directions. A
 * new field needs a place in the constructor, rowResolvingAll, operator== and the form.
 */
#include "people/sync/sync_linkedin_row.h"

#include <array>
#include <cmath>

#include "people/base/unicode.h"
#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/model/member_tag.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

inline constexpr std::array<SyncLinkedInRow::MatchKind, 3> allWireMatchKinds{
    SyncLinkedInRow::MatchKind::likely, SyncLinkedInRow::MatchKind::confirmed,
    SyncLinkedInRow::MatchKind::rejected};

}  // namespace

// There is no word for an unmatched row; its kind stays absent.
std::string_view rawValue(SyncLinkedInRow::MatchKind kind) {
    switch (kind) {
        case SyncLinkedInRow::MatchKind::likely:
            return "l";
        case SyncLinkedInRow::MatchKind::confirmed:
            return "c";
        case SyncLinkedInRow::MatchKind::rejected:
            return "r";
    }
    return "l";
}

// keys stand for the matched person and others for further candidates; both are used only as far
// as the match kind allows. The rank and the score are copied whatever the kind.
SyncLinkedInRow::SyncLinkedInRow(const LinkedInRow& row, const std::vector<std::string>& keys,
                                 const std::vector<std::vector<std::string>>& others)
    : profileURL(row.profileURL), name(row.name) {
    // Empty text, a zero count and a false flag are left unset. A row with messageCount 0 thus
    // carries no count, and value_or(0) restores it on reading.
    if (!row.company.empty()) company = row.company;
    if (!row.title.empty()) title = row.title;
    connectedOn = row.connectedOn;
    email = row.email;
    if (row.messageCount != 0) messageCount = row.messageCount;
    lastMessageAt = row.lastMessageAt;
    if (row.endorsedYou) endorsedYou = true;
    if (row.youEndorsed) youEndorsed = true;
    if (row.sharedEra) {
        eraEmployer = row.sharedEra->employer;
        era = row.sharedEra->era;
    }
    knownThrough = row.knownThrough;
    sharedEmployer = row.sharedEmployer;
    if (row.hasHistory) hasHistory = true;
    if (row.archived) archived = true;
    matchRank = row.matchRank;
    score = row.reachBackOutScore;
    switch (row.match.kind) {
        case LinkedInMatch::Kind::none:
            break;
        case LinkedInMatch::Kind::likely:
            matchKind = MatchKind::likely;
            break;
        case LinkedInMatch::Kind::confirmed:
            matchKind = MatchKind::confirmed;
            break;
        case LinkedInMatch::Kind::rejected:
            matchKind = MatchKind::rejected;
            break;
    }
    // Keys without a match are dropped. The automatic mark goes only with a confirmed match and
    // the other candidates only with a likely one; a rejected match carries just its keys.
    if (matchKind) {
        if (!keys.empty()) matchKeys = keys;
        if (*matchKind == MatchKind::confirmed && row.matchAuto) matchAuto = true;
        if (*matchKind == MatchKind::likely && !others.empty()) otherKeys = others;
    }
    if (row.reconnectReason) reason = MemberTag::clean(*row.reconnectReason);
    if (!row.places.empty()) places = LinkedInPlaces::clean(row.places);
    // Cleaned before the test, so tags that all clean away leave the field absent and not an empty
    // list.
    auto cleanTags = LinkedInTags::clean(row.tags);
    if (!cleanTags.empty()) tags = std::move(cleanTags);
    if (row.sharedEmployer && row.sharedEmployerOverlap) sharedOverlap = true;
}

// Fills in the plain fields first, so that the early returns below still hand back the row's own
// data, only without a match.
LinkedInRow SyncLinkedInRow::rowResolvingAll(
    const std::function<std::vector<std::string>(const std::vector<std::string>&)>& resolveAll) const {
    LinkedInRow out;
    out.profileURL = profileURL;
    out.name = name;
    out.company = company.value_or("");
    out.title = title.value_or("");
    out.connectedOn = connectedOn;
    out.email = email;
    out.messageCount = messageCount.value_or(0);
    out.lastMessageAt = lastMessageAt;
    out.endorsedYou = endorsedYou.value_or(false);
    out.youEndorsed = youEndorsed.value_or(false);
    if (eraEmployer) out.sharedEra = LinkedInSharedEra{*eraEmployer, era};
    out.sharedEmployer = sharedEmployer;
    out.knownThrough = knownThrough;
    out.hasHistory = hasHistory.value_or(false);
    out.archived = archived.value_or(false);
    out.reachBackOutScore = score;
    if (reason) out.reconnectReason = MemberTag::clean(*reason);
    out.places = LinkedInPlaces::clean(places.value_or(std::vector<LinkedInPlace>{}));
    out.tags = LinkedInTags::clean(tags.value_or(std::vector<std::string>{}));
    // The overlap counts only beside a shared employer, so true without one reads as false.
    out.sharedEmployerOverlap = sharedOverlap.value_or(false) && sharedEmployer.has_value();

    if (!matchKind || !matchKeys) return out;
    std::vector<std::string> ids = resolveAll(*matchKeys);
    if (ids.empty()) return out;
    // Several ids for a confirmed match leave open which person was meant, so it is lowered to
    // likely: confirmed with p1 and p2 gives a likely match on p1 with both as candidates, and
    // matchAuto is not taken over. With p1 alone it stays confirmed.
    const bool likelyPath =
        *matchKind == MatchKind::likely || (ids.size() > 1 && *matchKind == MatchKind::confirmed);
    if (!likelyPath) {
        if (ids.size() > 1) return out;  // a rejection of several people names nobody
        if (*matchKind == MatchKind::confirmed) {
            out.match = LinkedInMatch::confirmed(ids.front());
            out.matchAuto = matchAuto.value_or(false);
        } else {
            out.match = LinkedInMatch::rejected(ids.front());
        }
        return out;
    }
    out.match = LinkedInMatch::likely(ids.front());
    out.matchRank = matchRank;
    std::vector<std::string> candidates = ids;
    // Captures candidates by reference, so ids added in the loop below count as held for those
    // after them. Ids that differ only in Unicode composition are the same.
    const auto holds = [&candidates](const std::string& id) {
        for (const std::string& held : candidates)
            if (unicode::compareNfc(held, id) == 0) return true;
        return false;
    };
    if (otherKeys) {
        for (const auto& list : *otherKeys)
            for (std::string& id : resolveAll(list))
                if (!holds(id)) candidates.push_back(std::move(id));
    }
    // A single candidate is the match itself, so the list is set only from two on. The cut keeps
    // the front, where the ids from matchKeys stand: matchKeys giving p1 and otherKeys giving p1
    // and p2 leave p1, p2.
    if (candidates.size() >= 2) {
        if (candidates.size() > LinkedInCandidates::most) candidates.resize(LinkedInCandidates::most);
        out.candidates = std::move(candidates);
    }
    return out;
}

// Passes each lookup on as a list of one id or none. matchKeys then never gives several ids, so a
// confirmed match is not lowered to likely here.
LinkedInRow SyncLinkedInRow::rowResolvingOne(
    const std::function<std::optional<std::string>(const std::vector<std::string>&)>& resolve) const {
    return rowResolvingAll([&resolve](const std::vector<std::string>& keys) {
        std::vector<std::string> ids;
        if (auto id = resolve(keys)) ids.push_back(std::move(*id));
        return ids;
    });
}

namespace {

// Equal under Unicode normalization: é as one code point equals e with a combining accent.
// Normalization leaves ASCII as it is, so two ASCII texts with different bytes are settled without
// it.
bool sameText(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (unicode::isAscii(a) && unicode::isAscii(b)) return false;
    return unicode::compareNfc(a, b) == 0;
}

// Absent and empty are different.
bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || sameText(*a, *b);
}

bool sameTexts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameText(a[i], b[i])) return false;
    return true;
}

bool sameTexts(const std::optional<std::vector<std::string>>& a,
               const std::optional<std::vector<std::string>>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || sameTexts(*a, *b);
}

bool samePlace(const LinkedInPlace& a, const LinkedInPlace& b) {
    return a.layer == b.layer && a.ring == b.ring && a.pull == b.pull && sameText(a.kindWord, b.kindWord);
}

}  // namespace

// A defaulted comparison would compare text byte by byte; here text goes through sameText.
// Optional fields compare their presence too, so an unset flag and false are unequal.
bool SyncLinkedInRow::operator==(const SyncLinkedInRow& o) const {
    if (!sameText(profileURL, o.profileURL) || !sameText(name, o.name) || !sameText(company, o.company) ||
        !sameText(title, o.title) || connectedOn != o.connectedOn || !sameText(email, o.email) ||
        messageCount != o.messageCount || lastMessageAt != o.lastMessageAt || endorsedYou != o.endorsedYou ||
        youEndorsed != o.youEndorsed || !sameText(eraEmployer, o.eraEmployer) || !sameText(era, o.era) ||
        !sameText(knownThrough, o.knownThrough) || !sameText(sharedEmployer, o.sharedEmployer) ||
        hasHistory != o.hasHistory || archived != o.archived || matchKind != o.matchKind ||
        !sameTexts(matchKeys, o.matchKeys) || matchRank != o.matchRank)
        return false;
    if (score.has_value() != o.score.has_value()) return false;
    if (score && !(*score == *o.score)) return false;  // NaN is never equal
    if (matchAuto != o.matchAuto) return false;
    if (otherKeys.has_value() != o.otherKeys.has_value()) return false;
    if (otherKeys) {
        if (otherKeys->size() != o.otherKeys->size()) return false;
        for (std::size_t i = 0; i < otherKeys->size(); ++i)
            if (!sameTexts((*otherKeys)[i], (*o.otherKeys)[i])) return false;
    }
    if (!sameText(reason, o.reason)) return false;
    if (places.has_value() != o.places.has_value()) return false;
    if (places) {
        if (places->size() != o.places->size()) return false;
        for (std::size_t i = 0; i < places->size(); ++i)
            if (!samePlace((*places)[i], (*o.places)[i])) return false;
    }
    return sameTexts(tags, o.tags) && sharedOverlap == o.sharedOverlap;
}

namespace {

using namespace recordform;

inline constexpr Coding<std::vector<std::string>> keyList = list<text>;
inline constexpr Coding<std::vector<std::vector<std::string>>> keyLists = list<keyList>;

// These short keys are the wire names, so both devices must agree on them. "l" is a key here and
// also the word for a likely match under "mk"; one is a key and the other a value, so they do not
// clash.
const Form<SyncLinkedInRow> wireRowForm{
    {"u", &SyncLinkedInRow::profileURL, text},
    {"n", &SyncLinkedInRow::name, text},
    {"c", &SyncLinkedInRow::company, text},
    {"t", &SyncLinkedInRow::title, text},
    {"o", &SyncLinkedInRow::connectedOn, wireDate},
    {"e", &SyncLinkedInRow::email, text},
    {"m", &SyncLinkedInRow::messageCount, integer},
    {"l", &SyncLinkedInRow::lastMessageAt, wireDate},
    {"ey", &SyncLinkedInRow::endorsedYou, flag},
    {"ye", &SyncLinkedInRow::youEndorsed, flag},
    {"se", &SyncLinkedInRow::eraEmployer, text},
    {"sa", &SyncLinkedInRow::era, text},
    {"k", &SyncLinkedInRow::knownThrough, text},
    {"sp", &SyncLinkedInRow::sharedEmployer, text},
    {"h", &SyncLinkedInRow::hasHistory, flag},
    {"a", &SyncLinkedInRow::archived, flag},
    {"mk", &SyncLinkedInRow::matchKind, enumeration<allWireMatchKinds>},
    {"mq", &SyncLinkedInRow::matchKeys, keyList},
    {"mr", &SyncLinkedInRow::matchRank, integer},
    {"s", &SyncLinkedInRow::score, real},
    {"au", &SyncLinkedInRow::matchAuto, flag},
    {"mc", &SyncLinkedInRow::otherKeys, keyLists},
    {"rr", &SyncLinkedInRow::reason, text},
    {"pl", &SyncLinkedInRow::places, list<coded<LinkedInPlace>>},
    {"tg", &SyncLinkedInRow::tags, keyList},
    {"so", &SyncLinkedInRow::sharedOverlap, flag},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncLinkedInRow, wireRowForm)

}  // namespace plimsy
