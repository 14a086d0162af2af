// Resizable panes: their bounds and standard widths, how a drag moves a divider, how the map
// list fits the longest names, and the per-window file of the widths the user kept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

enum class MacPane { mapList, card, composerTo };

std::string_view rawValue(MacPane pane);
std::optional<MacPane> macPaneFromRaw(std::string_view raw);

struct MacPaneLimits {
    double minimum;
    double standard;
    double maximum;
    // False for the card, whose divider sits on its left edge.
    bool growsRightward;
};
MacPaneLimits limits(MacPane pane);

// The widths the user kept for one window; absent: the rule decides.
struct MacPaneWidths {
    std::optional<double> mapList;
    std::optional<double> card;
    std::optional<double> composerTo;

    std::optional<double>& operator[](MacPane pane);
    const std::optional<double>& operator[](MacPane pane) const;
    bool operator==(const MacPaneWidths&) const = default;
};

namespace MacPaneRule {

// The least width the orbit map keeps beside its list.
inline constexpr double mapCircleMin = 240;

double clamp(MacPane pane, double width);
// The map list's width that shows the widest measured name with its chrome.
double fit(std::optional<double> widestName, double chrome);
// The width during a drag that began at `start` and has moved `dx` to the right.
double dragged(MacPane pane, double start, double dx);
// The width to draw: the kept one clamped, else the map list's fitted one, else the standard.
double width(MacPane pane, const MacPaneWidths& kept, std::optional<double> fitted);
double mapList(double width, double mapWidth);
// The `count` longest names (in characters), longest first, earlier first among equals.
std::vector<std::string> longestNames(const std::vector<std::string>& names, int count);

}  // namespace MacPaneRule

// "pane-widths.json": one object from window name to that window's kept widths.
class MacPaneStore {
public:
    static constexpr std::string_view fileName = "pane-widths.json";
    // The main window's name, shared with the grid column store.
    static constexpr std::string_view mainWindow = "main";

    explicit MacPaneStore(std::filesystem::path file) : file_(std::move(file)) {}
    static MacPaneStore inStateDir(const std::filesystem::path& folder) {
        return MacPaneStore(folder / fileName);
    }

    const std::filesystem::path& file() const { return file_; }
    // Never fails: a missing or malformed file gives empty widths.
    MacPaneWidths load(std::string_view window) const;
    // Keeps the other windows' entries (an unreadable file counts as empty). Throws FileError
    // when the folder cannot be made or the file cannot be written.
    void save(const MacPaneWidths& widths, std::string_view window) const;

private:
    std::filesystem::path file_;
};

}  // namespace plimsy
