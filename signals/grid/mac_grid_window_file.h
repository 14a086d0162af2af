// The file the grid keeps a choice in for each window: one JSON object of window names, each
// with that window's entry ({"main": {…}, "other": {…}}). The columns and the sort and filter
// stores read and write their entries through it, each decoding its own.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "people/base/json_coding.h"

namespace plimsy::mac_grid_window_file {

// Each window's entry as stored; empty when the file is missing, is not a JSON object, or holds
// an entry that is no object. Never throws.
std::map<std::string, json::Json> read(const std::filesystem::path& url);

// Writes the entries whole, in place of the file; throws FileError or json::JsonError.
void write(const std::filesystem::path& url, const std::map<std::string, json::Json>& entries);

}  // namespace plimsy::mac_grid_window_file
