// Stand-in for the orbit page model until the Orbit and People pages arrive: a load runs the
// loader the app model gives it (the people load, by default) on a thread of its own, and the
// fields the app model reads follow the load once it is back on the window's thread.
#pragma once

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The people headers name members "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include "signals/cards/mac_people_stats.h"
#include "signals/cards/mac_person_card.h"
#include "signals/navigation/mac_tag_counts.h"
#pragma pop_macro("signals")
#include "signals/firstrun/mac_alone_list.h"
#include "signals/firstrun/mac_first.h"
#include "signals/grid/mac_filter_line.h"
#include "signals/grid/mac_grid_filter.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/reading/mac_sources.h"
#include "signals/synchost/mac_crew_choice.h"

namespace plimsy {

class MacSyncHost;

// What one load of the orbit found, as far as the app model looks.
struct MacOrbitLoad {
    bool withSignals = false;  // the local databases were read
    bool withMirror = false;   // the phone's placements were there
    std::vector<MacPersonRow> people;
    std::vector<MacCrewChoice> crewChoices;
    MacPeopleStats stats;
};

// What a load reads from. Every member may be used from the loader's thread.
struct MacOrbitLoaderInputs {
    std::shared_ptr<MacSyncHost> host;  // none without a sync controller
    std::function<MacSources()> sources;
    std::filesystem::path workRoot;
    std::function<FullDiskAccess::State()> accessProbe;
    // The first read's progress reports; may be called from any thread. Empty: none.
    std::function<void(const MacFirstReadEvent&)> firstRead;
    // The time of a load; empty: the clock.
    std::function<Date()> clock;
};

class MacOrbitModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY loaded)
    Q_PROPERTY(int loads READ loads NOTIFY loaded)

public:
    enum class Phase { loading, ready };
    // Runs on the model's own thread.
    using Loader = std::function<MacOrbitLoad()>;

    explicit MacOrbitModel(Loader loader, QObject* parent = nullptr);
    // Waits for a running load; its result is dropped.
    ~MacOrbitModel() override;

    // The people load on the loader's thread: the Wi-Fi pairing's handle salt, the host's mirror
    // and crew choices, the cards of the sources (none while access is missing), and their
    // signals when access is granted, joined in a fresh "orbit-" folder of the work root that
    // goes afterwards.
    static MacOrbitLoad peopleLoad(const MacOrbitLoaderInputs& inputs);

    Phase phase() const { return phase_; }
    bool ready() const { return phase_ == Phase::ready; }
    bool readWithSignals() const { return readWithSignals_; }
    // The people of the placing state, and their number.
    const std::vector<MacPersonRow>& placing() const { return placing_; }
    std::int64_t people() const { return static_cast<std::int64_t>(placing_.size()); }
    const std::vector<MacCrewChoice>& crewChoices() const { return crewChoices_; }
    const MacPeopleStats& stats() const { return stats_; }
    // Every tag the people carry and how many carry it, most first; follows each load.
    const std::vector<MacTagCount>& tagCounts() const { return tagCounts_; }
    // A fresh identifier for the rows of each load; empty before the first.
    const std::string& shownToken() const { return shownToken_; }
    // Rows of the last load placed in no Type.
    std::int64_t unplacedTotal() const { return unplacedTotal_; }
    // A load is queued or running.
    bool loading() const { return loading_; }
    int loads() const { return loads_; }

    // One reload when the people were read before any mirror existed and a pull brings one.
    MacMirrorCatchUp catchUp;

    // Run after each load.
    std::function<void()> onLoaded;

    // Drops the running load's result and starts a new one.
    void reload();

    const MacGridFilter& filter() const { return filter_; }
    // Stores and announces only a filter that differs from the current one; the grid's shown
    // rows and saved state follow the announcement.
    void setFilter(const MacGridFilter& filter);

    // The A-to-Z list shown before pairing: its search text and sort, kept here so they outlast
    // switching between People, Orbit and the first-run sheets; each setter announces only a
    // change. The list is rebuilt only when the rows, the search or the sort changed.
    const std::string& aloneSearch() const { return aloneSearch_; }
    void setAloneSearch(std::string search);
    MacAloneSort aloneSort() const { return aloneSort_; }
    void setAloneSort(MacAloneSort sort);
    const MacAloneList& aloneList();
    // The person whose card is open, by row id.
    const std::optional<std::string>& openPerson() const { return openPerson_; }
    void setOpenPerson(std::optional<std::string> id);

signals:
    void loaded();
    void filterChanged();
    void aloneChanged();
    void openPersonChanged();

private:
    void apply(int generation, MacOrbitLoad load);

    Loader loader_;
    QThreadPool pool_;
    Phase phase_ = Phase::loading;
    bool readWithSignals_ = false;
    std::vector<MacPersonRow> placing_;
    std::vector<MacCrewChoice> crewChoices_;
    MacPeopleStats stats_;
    std::vector<MacTagCount> tagCounts_;
    std::string shownToken_;
    std::int64_t unplacedTotal_ = 0;
    MacGridFilter filter_;
    std::string aloneSearch_;
    MacAloneSort aloneSort_ = MacAloneSort::aToZ();
    MacAloneListCache aloneCache_;
    std::optional<std::string> openPerson_;
    bool loading_ = false;
    int loads_ = 0;
    int generation_ = 0;
};

}  // namespace plimsy
