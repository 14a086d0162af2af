// Where the placing state sends a person's placement changes: the sync mirror, nothing, or
// memory. Sinks never build toasts; they answer whether writes can succeed and throw.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "people/base/date.h"
#include "people/base/errors.h"
#include "people/model/placement.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/cards/mac_person_row.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

class MacPlacementError : public Error {
public:
    enum class Kind { readOnly, notPlaced };
    explicit MacPlacementError(Kind kind);
    Kind kind() const { return kind_; }
    bool operator==(const MacPlacementError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

class MacPlacementSink {
public:
    using Keys = std::vector<std::string>;
    virtual ~MacPlacementSink() = default;

    virtual bool canPlace() { return true; }
    // Placing is off only because the keyring keeps the pairing locked: on again at the unlock.
    virtual bool waitsForKeyring() { return false; }
    // What the keyring said while it keeps the pairing's keys: said as its own words.
    virtual MacKeyringSaid keyringSaid() { return {}; }
    // Whether an edit may wait (on a lock or a disk): the owner then writes off the window's thread.
    virtual bool mayWait() { return false; }
    virtual void place(const Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull, Date at) = 0;
    virtual void setPull(const Keys& keys, Layer layer, std::optional<Pull> pull, Date at) = 0;
    virtual void remove(const Keys& keys, Layer layer, Date at) = 0;
    // Acts on the person's business placement.
    virtual void setKind(const Keys& keys, std::optional<BusinessKind> kind, Date at);
};

class MacReadOnlySink : public MacPlacementSink {
public:
    bool canPlace() override { return false; }
    void place(const Keys&, Layer, Ring, std::optional<Pull>, Date) override;
    void setPull(const Keys&, Layer, std::optional<Pull>, Date) override;
    void remove(const Keys&, Layer, Date) override;
};

// An in-memory sink for previews and tests that records what it was asked. Its getters may be
// read from any thread.
class MacPreviewSink : public MacPlacementSink {
public:
    struct PlaceOp {
        std::string person;
        Layer layer;
        Ring ring;
        std::optional<Pull> pull;
        bool operator==(const PlaceOp&) const = default;
    };
    struct SetPullOp {
        std::string person;
        Layer layer;
        std::optional<Pull> pull;
        bool operator==(const SetPullOp&) const = default;
    };
    struct RemoveOp {
        std::string person;
        Layer layer;
        bool operator==(const RemoveOp&) const = default;
    };
    struct SetKindOp {
        std::string person;
        std::optional<BusinessKind> kind;
        bool operator==(const SetKindOp&) const = default;
    };
    using Op = std::variant<PlaceOp, SetPullOp, RemoveOp, SetKindOp>;

    // Seeded by id; a later record with the same id replaces an earlier one.
    explicit MacPreviewSink(const std::vector<SyncPlacement>& seed = {});
    // Seeded from every placed line of the rows, as the phone's records acted at `at`.
    MacPreviewSink(const std::vector<MacPersonRow>& rows, Date at);

    void place(const Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull, Date at) override;
    void setPull(const Keys& keys, Layer layer, std::optional<Pull> pull, Date at) override;
    void remove(const Keys& keys, Layer layer, Date at) override;
    void setKind(const Keys& keys, std::optional<BusinessKind> kind, Date at) override;

    std::map<std::string, SyncPlacement> placements() const;
    std::vector<Op> log() const;

    // The person text of an op: the person id of the keys, or "".
    static std::string person(const Keys& keys);
    // The person's placement key in a Type: person id, "|", the Type's raw value.
    static std::string placementKey(const Keys& keys, Layer layer);

private:
    mutable std::mutex lock_;
    std::map<std::string, SyncPlacement> placements_;
    std::vector<Op> log_;
};

}  // namespace plimsy
