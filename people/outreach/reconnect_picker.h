// The choice of topics and a reason behind adding people to Reconnect (adding mode, one or many
// subjects) and behind changing one person's topics and reason (editing mode). A plain value:
// it reads the book once when built, and its static apply calls carry a plan or an edit out on
// a book the caller holds. Topics are business-side only: a personal picker offers none and
// ignores every topic operation. Nothing fails.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/reconnect_subject.h"

namespace plimsy {

class ReconnectPicker {
public:
    enum class Kind { business, personal };

    struct Option {
        std::string id;    // topic key, or the reason text
        std::string name;  // topic name, or the reason text
        std::int64_t people = 0;
        bool already = false;
        bool operator==(const Option&) const = default;
    };

    struct Plan {
        std::vector<std::string> topicNames;
        std::optional<std::string> reason;
        OutreachStart start = OutreachStart::notYet;
        bool operator==(const Plan&) const = default;
    };

    struct ReasonChange {
        enum class Kind { leave, set, clear };
        Kind kind = Kind::leave;
        std::string text;  // for set
        static ReasonChange leaving() { return {}; }
        static ReasonChange setting(std::string text) { return {Kind::set, std::move(text)}; }
        static ReasonChange clearing() { return {Kind::clear, {}}; }
        bool operator==(const ReasonChange&) const = default;
    };

    struct Edit {
        std::vector<std::string> add;     // topic names
        std::vector<std::string> remove;  // topic keys
        ReasonChange reason;
        OutreachStart start = OutreachStart::notYet;
        bool isEmpty() const {
            return add.empty() && remove.empty() && reason.kind == ReasonChange::Kind::leave;
        }
        bool operator==(const Edit&) const = default;
    };

    using ReasonCounts = std::vector<std::pair<std::string, std::int64_t>>;
    struct Placed {
        ReconnectSubject subject;
        std::vector<Placement> placements;
    };

    // Adding mode.
    ReconnectPicker(Kind kind, const std::vector<std::string>& subjects, const OutreachBook& book,
                    const ReasonCounts& reasonCounts, std::optional<std::string> currentReason);
    // Editing mode for one subject.
    static ReconnectPicker editing(const std::string& subject, Kind kind, const OutreachBook& book,
                                   const ReasonCounts& reasonCounts,
                                   std::optional<std::string> currentReason);
    // Business unless some person has no business placement; an empty list is personal.
    static Kind kind(const std::vector<Placed>& subjects);

    Kind kind() const { return kind_; }
    std::int64_t count() const { return count_; }
    const std::vector<Option>& topics() const { return topics_; }
    const std::vector<Option>& reasons() const { return reasons_; }
    const std::set<std::string>& picked() const { return picked_; }
    const std::vector<std::string>& newTopics() const { return newTopics_; }
    const std::optional<std::string>& reason() const { return reason_; }
    OutreachStart start() const { return start_; }
    void setStart(OutreachStart start) { start_ = start; }
    const std::set<std::string>& stored() const { return stored_; }
    const std::optional<std::string>& storedReason() const { return storedReason_; }

    void toggle(const std::string& topicKey);
    void newTopic(std::string_view typed);
    void pick(const std::string& reason);
    std::optional<Plan> doubleClick(const std::string& topicKey) const;
    bool canAdd() const;
    std::string addTitle() const;
    Plan plan() const;
    static OutreachUndo apply(const Plan& plan, const std::vector<std::string>& subjects, OutreachBook& book,
                              Date now, const Calendar& calendar, const OutreachBook::NewID& newID);

    bool changed() const;
    bool canSave() const { return editing_ && changed(); }
    bool holdsSomething() const { return !stored_.empty() || storedReason_.has_value(); }
    Edit edit() const;
    static OutreachUndo apply(const Edit& edit, const std::string& subject, OutreachBook& book, Date now,
                              const Calendar& calendar, const OutreachBook::NewID& newID);
    static OutreachUndo removeAll(const std::string& subject, OutreachBook& book, Date now);

    bool operator==(const ReconnectPicker&) const = default;

private:
    Kind kind_;
    std::int64_t count_ = 0;
    std::vector<Option> topics_;
    std::vector<Option> reasons_;
    std::set<std::string> picked_;
    std::vector<std::string> newTopics_;
    std::optional<std::string> reason_;
    OutreachStart start_ = OutreachStart::notYet;
    bool editing_ = false;
    std::set<std::string> stored_;
    std::optional<std::string> storedReason_;
};

// "business", "personal".
std::string_view rawValue(ReconnectPicker::Kind kind);

}  // namespace plimsy
