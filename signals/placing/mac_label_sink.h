// Where the placing state sends a person's label changes (tags, city, crews, a new crew, the
// context line, the reconnect reason), and what the phone can take. Sinks never build toasts;
// they throw MacEditError.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "people/base/date.h"
#include "people/base/errors.h"
#include "signals/cards/mac_person_row.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

// The labels of one row as label sinks write them and undo steps keep them.
struct MacRowLabels {
    std::vector<std::string> tags;
    std::optional<std::string> city;
    std::vector<std::string> crews;

    MacRowLabels() = default;
    MacRowLabels(std::vector<std::string> tags, std::optional<std::string> city,
                 std::vector<std::string> crews)
        : tags(std::move(tags)), city(std::move(city)), crews(std::move(crews)) {}
    explicit MacRowLabels(const MacPersonRow& row)
        : tags(row.tags), city(row.phoneCity), crews(row.crewIDs) {}

    bool operator==(const MacRowLabels&) const = default;
};

class MacEditError : public Error {
public:
    enum class Kind {
        unavailable,
        noKeys,
        notPlaced,
        notOnPhone,
        phoneNeedsUpdate,
        unknownCrew,
        smartCrew,
        lastInCrew,
        blank
    };

    static MacEditError unavailable(MacPlacingAvailability availability) {
        return MacEditError(Kind::unavailable, availability);
    }
    explicit MacEditError(Kind kind, MacPlacingAvailability availability = MacPlacingAvailability::live);

    Kind kind() const { return kind_; }
    // The availability of an `unavailable` refusal (`live`: no mirror to write to).
    MacPlacingAvailability availability() const { return availability_; }
    bool operator==(const MacEditError& other) const {
        return kind_ == other.kind_ && (kind_ != Kind::unavailable || availability_ == other.availability_);
    }

private:
    Kind kind_;
    MacPlacingAvailability availability_;
};

class MacLabelSink {
public:
    using Keys = std::vector<std::string>;
    virtual ~MacLabelSink() = default;

    virtual MacPlacingAvailability editing() = 0;
    // What the keyring said while editing() is keyringLocked: said as its own words.
    virtual MacKeyringSaid keyringSaid() { return {}; }
    // Whether an edit may wait (on a lock or a disk): the owner then writes off the window's thread.
    virtual bool mayWait() { return false; }
    virtual void setTags(const Keys& keys, const std::vector<std::string>& tags, Date at) = 0;
    // No city clears it.
    virtual void setCity(const Keys& keys, const std::optional<std::string>& city, Date at) = 0;
    virtual void setCrews(const Keys& keys, const std::vector<std::string>& crewIDs, Date at) = 0;
    // Makes the crew with the person in it; the new crew's id.
    virtual std::string newCrew(const Keys& keys, const std::string& name, Date at) = 0;
    // Labels of people without a placed line are taken (for people in the iPhone's contacts).
    virtual bool editsUnplaced() { return false; }
    virtual void setReason(const Keys& keys, const std::optional<std::string>& reason, Date at);
    virtual bool takesReasons() { return false; }
    virtual std::optional<std::string> reason(const Keys&) { return std::nullopt; }
    virtual void setContext(const Keys& keys, const std::optional<std::string>& context, Date at);
    virtual bool takesContext() { return false; }

    bool canEdit() { return editing() == MacPlacingAvailability::live; }
    bool canEditContext() { return canEdit() && takesContext(); }
};

// Never reports live editing: `live` is kept as `notPaired`.
class MacReadOnlyLabelSink : public MacLabelSink {
public:
    explicit MacReadOnlyLabelSink(MacPlacingAvailability editing = MacPlacingAvailability::notPaired);

    MacPlacingAvailability editing() override { return editing_; }
    void setTags(const Keys&, const std::vector<std::string>&, Date) override;
    void setCity(const Keys&, const std::optional<std::string>&, Date) override;
    void setCrews(const Keys&, const std::vector<std::string>&, Date) override;
    std::string newCrew(const Keys&, const std::string&, Date) override;

private:
    MacPlacingAvailability editing_;
};

// An in-memory label sink that records what it was asked and stores no labels. May be called
// from any thread.
class MacPreviewLabelSink : public MacLabelSink {
public:
    struct TagsOp {
        std::string person;
        std::vector<std::string> tags;
        bool operator==(const TagsOp&) const = default;
    };
    struct CityOp {
        std::string person;
        std::optional<std::string> city;
        bool operator==(const CityOp&) const = default;
    };
    struct CrewsOp {
        std::string person;
        std::vector<std::string> crewIDs;
        bool operator==(const CrewsOp&) const = default;
    };
    struct NewCrewOp {
        std::string person;
        std::string name;
        std::string id;
        bool operator==(const NewCrewOp&) const = default;
    };
    struct ContextOp {
        std::string person;
        std::optional<std::string> context;
        bool operator==(const ContextOp&) const = default;
    };
    using Op = std::variant<TagsOp, CityOp, CrewsOp, NewCrewOp, ContextOp>;

    MacPreviewLabelSink(MacPlacingAvailability editing, bool unplaced, bool context);

    MacPlacingAvailability editing() override { return editing_; }
    void setTags(const Keys& keys, const std::vector<std::string>& tags, Date at) override;
    void setCity(const Keys& keys, const std::optional<std::string>& city, Date at) override;
    void setCrews(const Keys& keys, const std::vector<std::string>& crewIDs, Date at) override;
    std::string newCrew(const Keys& keys, const std::string& name, Date at) override;
    bool editsUnplaced() override { return editsUnplaced_; }
    void setContext(const Keys& keys, const std::optional<std::string>& context, Date at) override;
    bool takesContext() override { return takesContext_; }

    std::vector<Op> log() const;

private:
    void requireLive() const;

    mutable std::mutex lock_;
    std::vector<Op> log_;
    std::int64_t made_ = 0;
    const MacPlacingAvailability editing_;
    const bool editsUnplaced_;
    const bool takesContext_;
};

}  // namespace plimsy
