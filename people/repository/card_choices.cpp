/*
 * Keeps two sets of choices and their JSON forms. CardLinePrefs decides which card lines are shown
 * and shared, combining a hidden set, per-line choices and a setting for the rest. MyCardsMeta
 * tracks which cards are turned off and which is the default, and its setters repair the default
 * as availability changes.
 */
#include "people/repository/card_choices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "people/repository/set_coding.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {
// This line is always shown and shared; the per-line setters ignore it.
constexpr std::string_view lockedCardLine = "name";
}

bool CardLinePrefs::isLocked(std::string_view lineID) { return lineID == lockedCardLine; }

bool CardLinePrefs::isShown(const std::string& lineID) const {
    return isLocked(lineID) || !hidden.contains(lineID);
}

// The first rule that applies wins: locked, hidden, the line's own choice, shareRest, then the
// caller's default. A line with a stored false stays unshared even when shareRest is true.
bool CardLinePrefs::isShared(const std::string& lineID, bool byDefault) const {
    if (isLocked(lineID)) return true;
    if (hidden.contains(lineID)) return false;
    if (const auto choice = share.find(lineID); choice != share.end()) return choice->second;
    return shareRest.value_or(byDefault);
}

void CardLinePrefs::setShown(const std::string& lineID, bool shown) {
    if (isLocked(lineID)) return;
    // Showing a line again does not restore sharing: the false written when it was hidden remains
    // until setShared or a bulk change replaces it.
    if (shown) {
        hidden.erase(lineID);
    } else {
        hidden.insert(lineID);
        share[lineID] = false;
    }
}

void CardLinePrefs::setShared(const std::string& lineID, bool shared) {
    if (isLocked(lineID)) return;
    share[lineID] = shared;
    // A hidden line is never shared, so sharing must reveal it. Unsharing leaves its visibility
    // alone.
    if (shared) hidden.erase(lineID);
}

void CardLinePrefs::selectAll() {
    hidden.clear();
    // Individual choices would override shareRest, so they go first.
    share.clear();
    shareRest = true;
}

// Hidden lines stay hidden, and the locked line is still shared.
void CardLinePrefs::shareNone() {
    share.clear();
    shareRest = false;
}

std::int64_t CardLinePrefs::hiddenCount(const std::vector<std::string>& lineIDs) const {
    return std::count_if(lineIDs.begin(), lineIDs.end(),
                         [this](const std::string& id) { return !isLocked(id) && hidden.contains(id); });
}

std::string_view rawValue(MyCardLabel::Kind kind) {
    switch (kind) {
        case MyCardLabel::Kind::personal: return "personal";
        case MyCardLabel::Kind::business: return "business";
        case MyCardLabel::Kind::custom: return "custom";
    }
    return "personal";
}

bool MyCardsMeta::isAvailable(const std::string& cardID) const {
    // No list at all means that every card is available.
    return !unavailable || std::find(unavailable->begin(), unavailable->end(), cardID) == unavailable->end();
}

void MyCardsMeta::setAvailable(const std::string& cardID, bool available, const std::vector<std::string>& cards) {
    std::set<std::string> off;
    if (unavailable) off.insert(unavailable->begin(), unavailable->end());
    if (available) {
        off.erase(cardID);
    } else {
        off.insert(cardID);
    }
    // Rebuilt in card order, followed by ids not among `cards` in text order, so the result does
    // not depend on the order of changes. With cards c, a, b and c, b, z turned off, the list is
    // c, b, z.
    std::vector<std::string> rebuilt;
    std::set<std::string> placed;
    for (const auto& id : cards) {
        // The insert drops a repeated id in `cards`.
        if (off.contains(id) && placed.insert(id).second) rebuilt.push_back(id);
    }
    for (const auto& id : off) {  // std::set<std::string> orders bytewise: plain text order
        if (!placed.contains(id)) rebuilt.push_back(id);
    }
    unavailable = std::move(rebuilt);

    const bool keepDefault = defaultID && std::find(cards.begin(), cards.end(), *defaultID) != cards.end() &&
                             !off.contains(*defaultID);
    if (keepDefault) return;
    // The old default is missing or turned off; the first available card replaces it, and with
    // none available there is no default.
    defaultID.reset();
    for (const auto& id : cards) {
        if (!off.contains(id)) {
            defaultID = id;
            break;
        }
    }
}

void MyCardsMeta::setDefault(const std::string& cardID, const std::vector<std::string>& cards) {
    setAvailable(cardID, true, cards);
    // Set after setAvailable, which may itself have chosen another card as default.
    defaultID = cardID;
}

namespace {

using namespace recordform;


const Form<CardLinePrefs> cardLinePrefsForm{
    {"hidden", &CardLinePrefs::hidden, setcoding::setOf<text>},
    {"share", &CardLinePrefs::share, textMap<flag>},
    {"shareRest", &CardLinePrefs::shareRest, flag},
};

const Form<MyCardLabel> myCardLabelForm{
    {"kind", &MyCardLabel::kind, enumeration<allMyCardLabelKinds>},
    {"name", &MyCardLabel::name, text},
};

constexpr auto myCardLabelCoding = nested<myCardLabelForm>;

const Form<MyCardsMeta> myCardsMetaForm{
    {"labels", &MyCardsMeta::labels, textMap<myCardLabelCoding>},
    {"defaultID", &MyCardsMeta::defaultID, text},
    {"unavailable", &MyCardsMeta::unavailable, list<text>},
    {"shareChosen", &MyCardsMeta::shareChosen, flag},
};

}  // namespace

PLIMSY_RECORD_JSON(CardLinePrefs, cardLinePrefsForm)
PLIMSY_RECORD_JSON(MyCardLabel, myCardLabelForm)
PLIMSY_RECORD_JSON(MyCardsMeta, myCardsMetaForm)

}  // namespace plimsy
