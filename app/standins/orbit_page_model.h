// Stand-in for the orbit page model until the Orbit and People pages arrive: a load runs the
// loader the app model gives it, and the fields the app model reads follow the load.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

namespace plimsy {

// What one load of the orbit found, as far as the app model looks.
struct MacOrbitLoad {
    bool withSignals = false;  // the local databases were read
    bool withMirror = false;   // the phone's placements were there
    std::int64_t people = 0;
    std::int64_t unplaced = 0;  // rows placed in no Type
};

// The grid's filter, as far as the app model sets it.
struct MacGridFilter {
    bool unplacedOnly = false;  // only people placed in no Type
    bool operator==(const MacGridFilter&) const = default;
};

class MacOrbitModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY loaded)
    Q_PROPERTY(int loads READ loads NOTIFY loaded)

public:
    enum class Phase { loading, ready };
    using Loader = std::function<MacOrbitLoad()>;

    explicit MacOrbitModel(Loader loader, QObject* parent = nullptr);

    Phase phase() const { return phase_; }
    bool ready() const { return phase_ == Phase::ready; }
    bool readWithSignals() const { return readWithSignals_; }
    std::int64_t people() const { return people_; }
    // Rows of the last load placed in no Type.
    std::int64_t unplacedTotal() const { return unplacedTotal_; }
    // A load is queued or running.
    bool loading() const { return loading_; }
    int loads() const { return loads_; }

    struct CatchUp {
        bool readWithoutMirror = false;
        bool tried = false;
    };
    CatchUp catchUp;

    // Run after each load.
    std::function<void()> onLoaded;

    // Drops a queued load and queues a new one.
    void reload();
    // Loads run this from now on.
    void setLoader(Loader loader) { loader_ = std::move(loader); }

    const MacGridFilter& filter() const { return filter_; }
    // Stores and announces only a filter that differs from the current one; the grid's shown
    // rows and saved state follow the announcement.
    void setFilter(const MacGridFilter& filter);

signals:
    void loaded();
    void filterChanged();

private:
    void runLoad(int generation);

    Loader loader_;
    Phase phase_ = Phase::loading;
    bool readWithSignals_ = false;
    std::int64_t people_ = 0;
    std::int64_t unplacedTotal_ = 0;
    MacGridFilter filter_;
    bool loading_ = false;
    int loads_ = 0;
    int generation_ = 0;
};

}  // namespace plimsy
