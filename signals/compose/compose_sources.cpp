/*
 * Builds the Composer's target list, or a single target, straight from the inputs, and narrows a
 * list to a search query. Nothing is kept between calls: the tables are made anew whenever they
 * are needed, so the result follows the arguments alone. If any thread is given, the threads
 * replace the chats found in the rows altogether.
 */
#include "signals/compose/compose_sources.h"

#include "people/base/unicode.h"
#include "signals/compose/compose_tables.h"

namespace plimsy::MacComposeSources {

std::vector<MacComposeTarget> targets(const std::vector<MacPersonRow>& rows,
                                      const std::vector<MacCrewChoice>& crews,
                                      const std::vector<MacGroupThread>& threads,
                                      const MacLocalNames& localNames) {
    const composetables::Tables tables(rows, localNames);
    std::vector<MacComposeTarget> out;
    for (const auto& crew : composetables::sortedCrews(crews))
        out.push_back(composetables::crewTarget(crew, tables));
    // The returned list lives until the loop ends, so its elements can be moved out instead of
    // copied.
    for (auto& tag : composetables::tagTargets(tables)) out.push_back(std::move(tag));
    if (!threads.empty()) {
        for (const auto& thread : threads) out.push_back(composetables::threadTarget(thread, tables));
    } else {
        for (auto id : tables.rowChatOrder)
            out.push_back(composetables::rowChatTarget(tables.rowChats.at(id), tables));
    }
    for (auto& person : composetables::personTargets(tables)) out.push_back(std::move(person));
    return out;
}

std::optional<MacComposeTarget> target(const MacComposeSource& source, const std::vector<MacPersonRow>& rows,
                                       const std::vector<MacCrewChoice>& crews,
                                       const std::vector<MacGroupThread>& threads,
                                       const MacLocalNames& localNames) {
    switch (source.kind) {
        case MacComposeSource::Kind::crew:
            // The tables are built only once a crew matches, so an unknown id costs just the scan.
            // The first crew with the id wins.
            for (const auto& crew : crews)
                if (crew.id == source.text)
                    return composetables::crewTarget(crew, composetables::Tables(rows, localNames));
            return std::nullopt;
        case MacComposeSource::Kind::tag:
            // A tag has no input list of its own to search, so the whole target list is built and
            // the matching entry is moved out of it.
            for (auto& found : targets(rows, crews, threads, localNames))
                if (!found.kind.isPerson && found.kind.source == source) return std::move(found);
            return std::nullopt;
        case MacComposeSource::Kind::chat: {
            const composetables::Tables tables(rows, localNames);
            // With threads present, a chat known only from the rows gives no target, in line with
            // the list from targets().
            if (!threads.empty()) {
                for (const auto& thread : threads)
                    if (thread.chatRowID == source.chatID) return composetables::threadTarget(thread, tables);
                return std::nullopt;
            }
            auto found = tables.rowChats.find(source.chatID);
            if (found == tables.rowChats.end()) return std::nullopt;
            return composetables::rowChatTarget(found->second, tables);
        }
    }
    return std::nullopt;
}

namespace {

std::vector<std::string> queryWords(const std::string& query) {
    // The query is folded before it is split; the search compares bytes, so a word matches only
    // where searchKey holds the same folded form.
    return unicode::splitOnWhitespace(unicode::fold(query, {true, true, false}));
}

}  // namespace

bool keepsEvery(const std::string& query) {
    // Uses the same word split as filter(), so the two agree: a query of nothing but spaces has no
    // words and keeps the full list.
    return queryWords(query).empty();
}

std::vector<MacComposeTarget> filter(const std::vector<MacComposeTarget>& targets, const std::string& query) {
    const auto words = queryWords(query);
    if (words.empty()) return targets;
    std::vector<MacComposeTarget> out;
    for (const auto& target : targets) {
        bool all = true;
        // Every word must occur, in any order and also inside a word: "an li" keeps a key of
        // "julian". After the first miss the remaining words are no longer searched for, and the
        // targets kept stay in their given order.
        for (const auto& word : words) all = all && target.searchKey.find(word) != std::string::npos;
        if (all) out.push_back(target);
    }
    return out;
}

}  // namespace plimsy::MacComposeSources
