// Adding one tag to many phone people at once, as the LinkedIn page's selection bar does.
#include <algorithm>

#include "people/base/unicode.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_placing_tags.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

bool LinkedInPlacingTags::addTag(MacPlacing& placing, const std::string& typed,
                                 const std::vector<std::string>& ids) {
    // Checked before the typed text, so a sink that cannot edit gives false even for a blank tag.
    if (!placing.labelSink()->canEdit()) return false;
    std::string tag;
    // Splitting and rejoining turns "  book   club " into "book club". A blank input leaves
    // nothing and counts as done.
    for (const auto& word : unicode::splitOnWhitespace(typed)) tag += (tag.empty() ? "" : " ") + word;
    if (tag.empty()) return true;
    const std::string key = SyncPersonLabels::foldKey(tag);
    const bool unplacedToo = placing.labelSink()->editsUnplaced();
    std::vector<MacPlacing::BulkEntry> entries;
    for (const std::string& id : ids) {
        const MacPersonRow* found = placing.row(id);
        if (!found) continue;
        const MacPersonRow& person = *found;
        const bool placed = std::any_of(person.lines.begin(), person.lines.end(),
                                        [](const MacLine& line) { return line.ring.has_value(); });
        // A person with no ringed line passes when the sink edits unplaced people and the person
        // is on the iPhone.
        if (!placed && !(unplacedToo && person.onIPhone)) continue;
        const bool has = std::any_of(person.tags.begin(), person.tags.end(), [&](const std::string& t) {
            return SyncPersonLabels::foldKey(t) == key;
        });
        if (has) continue;
        // The entry carries the person's full tag list with the new one at the end, along with the
        // present city and crews, so the bulk edit has the complete state to apply.
        std::vector<std::string> tags = person.tags;
        tags.push_back(tag);
        entries.push_back({person.id, std::move(tags), person.phoneCity, person.crewIDs});
    }
    // When everyone was passed over, no empty bulk edit is made.
    if (entries.empty()) return true;
    const std::string label =
        MacCopy::threadMembers(static_cast<std::int64_t>(entries.size())) + " \u00b7 tagged " + tag;
    return placing.applyBulk(entries, label);
}

}  // namespace plimsy
