/*
 * Moves whole window entries between the file and a map without looking inside them, so a caller
 * changes one by reading all, replacing its own and writing all back.
 */
#include "signals/grid/mac_grid_window_file.h"

#include "people/base/atomic_file.h"

namespace plimsy::mac_grid_window_file {

std::map<std::string, json::Json> read(const std::filesystem::path& url) {
    std::map<std::string, json::Json> entries;
    const auto text = readFileIfPresent(url);
    if (!text) return entries;
    try {
        json::Json root = json::decode(*text);
        if (!root.is_object()) return {};
        for (const auto& [window, entry] : root.items()) {
            if (!entry.is_object()) return {};
            entries[window] = entry;
        }
    } catch (const std::exception&) {
        return {};
    }
    return entries;
}

void write(const std::filesystem::path& url, const std::map<std::string, json::Json>& entries) {
    json::Json root = json::Json::object();
    for (const auto& [window, entry] : entries) root[window] = entry;
    // The text is fully encoded before the file is touched, so an encoding failure leaves the
    // stored file as it was.
    writeFileAtomically(url, json::encode(root));
}

}  // namespace plimsy::mac_grid_window_file
