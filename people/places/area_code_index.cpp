/*
 * Turns the JSON text of an area-code file into an index that finds an area by code, by city name
 * or by area id, and writes such an index back as JSON. Reading fills a plain AreaCodeFile through
 * the record forms and hands its lists to the constructor, which copies them into one list of
 * areas and builds hash maps from normalised text to positions in that list. A lookup normalises
 * its argument by the same rule that made the keys, so the two sides must change together.
 */
#include "people/places/area_code_index.h"

#include <fstream>
#include <sstream>

#include "people/base/json_coding.h"
#include "people/base/resources.h"
#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string cityKey(std::string_view name) {
    return MemberTag::key(name);
}

namespace places_detail {

// The path lookup is inside the try too, so a std::exception from it also ends as nothing.
std::optional<std::string> readResource(std::string_view fileName) {
    try {
        std::ifstream file(resourcePath(fileName), std::ios::binary);
        if (!file) return std::nullopt;
        std::ostringstream bytes;
        // An empty file gives an empty string, not nothing: inserting no characters sets failbit
        // on `bytes`, which is not tested.
        bytes << file.rdbuf();
        if (file.bad()) return std::nullopt;
        return std::move(bytes).str();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ASCII text is its own NFC form, so the shortcut changes no result. An "e" followed by a
// combining accent and the single accented letter come out as the same key.
std::string canonical(std::string_view text) {
    return unicode::isAscii(text) ? std::string(text) : unicode::nfc(text);
}

}  // namespace places_detail

namespace {

// The file's shape, as read and written.
struct AreaCodeFile {
    std::string schema;
    std::vector<std::string> nonGeographic;
    std::vector<AreaCodeIndex::Metro> metros;
    std::vector<AreaCodeIndex::Statewide> statewide;
};

using namespace recordform;

const Form<AreaCodeIndex::Metro> metroForm{
    {"id", &AreaCodeIndex::Metro::id, text},
    {"name", &AreaCodeIndex::Metro::name, text},
    {"city", &AreaCodeIndex::Metro::city, text},
    {"state", &AreaCodeIndex::Metro::state, text},
    {"codes", &AreaCodeIndex::Metro::codes, list<text>},
    {"towns", &AreaCodeIndex::Metro::towns, list<text>},
};

const Form<AreaCodeIndex::Statewide> statewideForm{
    {"id", &AreaCodeIndex::Statewide::id, text},
    {"state", &AreaCodeIndex::Statewide::state, text},
    {"codes", &AreaCodeIndex::Statewide::codes, list<text>},
    {"towns", &AreaCodeIndex::Statewide::towns, list<text>},
};

// Names metroForm and statewideForm as template arguments, so both must be declared above it.
const Form<AreaCodeFile> areaCodeFileForm{
    {"schema", &AreaCodeFile::schema, text},
    {"nonGeographic", &AreaCodeFile::nonGeographic, list<text>},
    {"metros", &AreaCodeFile::metros, list<nested<metroForm>>},
    {"statewide", &AreaCodeFile::statewide, list<nested<statewideForm>>},
};

}  // namespace

PLIMSY_RECORD_JSON(AreaCodeIndex::Metro, metroForm)
PLIMSY_RECORD_JSON(AreaCodeIndex::Statewide, statewideForm)

void to_json(nlohmann::json& json, const AreaCodeIndex& value) {
    // The lookup maps are not written; they are rebuilt from these four parts on reading.
    areaCodeFileForm.write(
        json, AreaCodeFile{value.schema(), value.nonGeographic(), value.metros(), value.statewide()});
}

void from_json(const nlohmann::json& json, AreaCodeIndex& value) {
    AreaCodeFile file = areaCodeFileForm.read(json);
    // Going through the constructor refills the lookups. A failed read throws before this
    // assignment, leaving `value` as it was.
    value = AreaCodeIndex(std::move(file.schema), std::move(file.nonGeographic), std::move(file.metros),
                          std::move(file.statewide));
}

std::string AreaCodeIndex::Area::id() const {
    // The prefix keeps a metro and a statewide entry with the same id apart.
    if (const Metro* m = metro()) return "city:" + m->id;
    return "state:" + std::get<Statewide>(entry).id;
}

const std::vector<std::string>& AreaCodeIndex::Area::codes() const {
    if (const Metro* m = metro()) return m->codes;
    return std::get<Statewide>(entry).codes;
}

const std::vector<std::string>& AreaCodeIndex::Area::towns() const {
    if (const Metro* m = metro()) return m->towns;
    return std::get<Statewide>(entry).towns;
}

AreaCodeIndex::AreaCodeIndex(std::string schema, std::vector<std::string> nonGeographic,
                             std::vector<Metro> metros, std::vector<Statewide> statewide)
    : schema_(std::move(schema)),
      nonGeographic_(std::move(nonGeographic)),
      metros_(std::move(metros)),
      statewide_(std::move(statewide)) {
    // Must run after the lists are in place and once per object, since it appends to areas_.
    buildLookups();
}

// The maps hold positions in areas_, not pointers, so a copied index finds areas in its own list.
void AreaCodeIndex::buildLookups() {
    using places_detail::canonical;
    // With the metros first, metro i also stands at position i of areas_, which the main-city loop
    // below relies on.
    for (const Metro& metro : metros_) areas_.push_back(Area{metro});
    for (const Statewide& entry : statewide_) areas_.push_back(Area{entry});
    for (const std::string& code : nonGeographic_) nonGeographicSet_.insert(canonical(code));

    // try_emplace keeps the first entry met, so walking in lookup order gives the first match.
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        for (const std::string& code : areas_[i].codes()) byCode_.try_emplace(canonical(code), i);
        byID_.try_emplace(canonical(areas_[i].id()), i);
    }
    // Main cities get a pass of their own before any town. If metro 0 lists the town "Salem" and
    // metro 1 has "Salem" as its main city, the key goes to 1, and the town pass then leaves it
    // there.
    for (std::size_t i = 0; i < metros_.size(); ++i) {
        std::string key = cityKey(metros_[i].city);
        if (!key.empty()) byCityKey_.try_emplace(std::move(key), i);
    }
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        for (const std::string& town : areas_[i].towns()) {
            std::string key = cityKey(town);
            if (!key.empty()) byCityKey_.try_emplace(std::move(key), i);
        }
    }
}

AreaCodeIndex AreaCodeIndex::decode(std::string_view bytes) {
    return json::decode(bytes).get<AreaCodeIndex>();
}

const AreaCodeIndex& AreaCodeIndex::bundled() {
    // A failed load is kept as well: the empty index stays for the life of the process, with no
    // second attempt.
    static const AreaCodeIndex index = [] {
        std::optional<std::string> bytes = places_detail::readResource("area_codes.json");
        if (!bytes) return AreaCodeIndex();
        try {
            return decode(*bytes);
        } catch (const std::exception&) {
            return AreaCodeIndex();
        }
    }();
    return index;
}

bool AreaCodeIndex::isNonGeographic(std::string_view code) const {
    return nonGeographicSet_.contains(places_detail::canonical(code));
}

const AreaCodeIndex::Area* AreaCodeIndex::area(std::string_view code) const {
    // The same key that canonical() gives. A code listed by both a metro and a statewide entry
    // finds the metro, whose position is lower.
    auto it = unicode::isAscii(code) ? byCode_.find(std::string(code)) : byCode_.find(unicode::nfc(code));
    return it == byCode_.end() ? nullptr : &areas_[it->second];
}

const AreaCodeIndex::Area* AreaCodeIndex::areaForCity(std::string_view city) const {
    std::string key = cityKey(city);
    // Blank names were not stored as keys, so there is nothing to find.
    if (key.empty()) return nullptr;
    auto it = byCityKey_.find(key);
    return it == byCityKey_.end() ? nullptr : &areas_[it->second];
}

const AreaCodeIndex::Area* AreaCodeIndex::areaWithID(std::string_view id) const {
    auto it = byID_.find(places_detail::canonical(id));
    return it == byID_.end() ? nullptr : &areas_[it->second];
}

// The derived members follow from these four, so comparing them would add nothing. The order
// within each list counts.
bool AreaCodeIndex::operator==(const AreaCodeIndex& other) const {
    return schema_ == other.schema_ && nonGeographic_ == other.nonGeographic_ && metros_ == other.metros_ &&
           statewide_ == other.statewide_;
}

}  // namespace plimsy
