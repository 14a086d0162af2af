/*
 * Holds a set of choices made against a snapshot of the outreach book and turns them into a plan
 * or an edit. The constructor copies the topics and reasons, the toggling methods change only the
 * picker, and plan or edit then reads the result. The static apply functions write topic changes
 * to a book and return an undo record. They do not touch the reason, which the caller must store
 * from the plan or edit. In editing mode the stored choices are kept beside the current ones, and
 * the difference between them is what gets saved.
 */
#include "people/outreach/reconnect_picker.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "people/reconnect/reconnect_contact.h"

namespace plimsy {

namespace {
// Both names are lowercased first, so names that differ only in case count as equal and the stable
// sort leaves them in the book's order. The comparison must stay strict (below zero, not equal),
// as the sort requires.
bool pickerNameBefore(const std::string& a, const std::string& b) {
    return unicode::localizedStandardCompare(unicode::lowercased(a), unicode::lowercased(b)) < 0;
}
}  // namespace

std::string_view rawValue(ReconnectPicker::Kind kind) {
    return kind == ReconnectPicker::Kind::business ? "business" : "personal";
}

// The given reason starts out chosen, so picking it again clears it. The stored fields and
// editing_ keep their defaults, so canSave is false in adding mode.
ReconnectPicker::ReconnectPicker(Kind kind, const std::vector<std::string>& subjects,
                                 const OutreachBook& book, const ReasonCounts& reasonCounts,
                                 std::optional<std::string> currentReason)
    : kind_(kind), count_(static_cast<std::int64_t>(subjects.size())), reason_(currentReason) {
    if (kind == Kind::business) {
        for (const auto& [key, topic] : book.topics) {
            // A set, so that a subject counts once per topic, and so that the check below can look
            // subjects up quickly.
            std::set<std::string> on;
            for (const OutreachMember& member : book.membershipsOnTopic(key)) on.insert(member.subject);
            // all_of is true for an empty list. Without the first test, a picker with no subjects
            // would mark every topic as already joined.
            bool already = !subjects.empty() &&
                           std::all_of(subjects.begin(), subjects.end(),
                                       [&](const std::string& subject) { return on.contains(subject); });
            topics_.push_back({key, topic.name, static_cast<std::int64_t>(on.size()), already});
        }
        // Larger topics come first and names settle ties: Golf with 2, Art with 2 and Work with 5
        // become Work, Art, Golf.
        std::stable_sort(topics_.begin(), topics_.end(), [](const Option& a, const Option& b) {
            if (a.people != b.people) return a.people > b.people;
            return pickerNameBefore(a.name, b.name);
        });
    }
    // Reasons keep the order in which the caller counted them.
    for (const auto& [reason, people] : reasonCounts)
        reasons_.push_back({reason, reason, people, currentReason && *currentReason == reason});
}

ReconnectPicker ReconnectPicker::editing(const std::string& subject, Kind kind, const OutreachBook& book,
                                         const ReasonCounts& reasonCounts,
                                         std::optional<std::string> currentReason) {
    ReconnectPicker picker(kind, {subject}, book, reasonCounts, currentReason);
    // The constructor has marked the person's own topics as already joined, and toggle refuses
    // those. Clearing the mark is what lets them be unticked here.
    for (Option& option : picker.topics_) option.already = false;
    if (kind == Kind::business) {
        // A membership is stored only if its topic has an option, so every stored key can be
        // toggled. A personal picker stores none.
        for (const OutreachMember& member : book.memberships(subject))
            if (std::any_of(picker.topics_.begin(), picker.topics_.end(),
                            [&](const Option& option) { return option.id == member.topic; }))
                picker.stored_.insert(member.topic);
    }
    // Both sets start equal, as do reason_ and storedReason_, so changed() is false until the user
    // does something.
    picker.picked_ = picker.stored_;
    picker.editing_ = true;
    picker.storedReason_ = currentReason;
    return picker;
}

// One person is enough to make the whole list personal: three with a business placement and one
// with only family give personal. LinkedIn subjects are passed over whatever their placements, so
// a list of them alone is business. A phone person with no placements at all makes it personal.
ReconnectPicker::Kind ReconnectPicker::kind(const std::vector<Placed>& subjects) {
    if (subjects.empty()) return Kind::personal;
    const std::set<Layer>& business = ReconnectSides::businessLayers();
    for (const Placed& entry : subjects) {
        if (entry.subject.kind() == ReconnectSubject::Kind::linkedIn) continue;
        bool anyBusiness =
            std::any_of(entry.placements.begin(), entry.placements.end(),
                        [&](const Placement& placement) { return business.contains(placement.layer()); });
        if (!anyBusiness) return Kind::personal;
    }
    return Kind::business;
}

void ReconnectPicker::toggle(const std::string& topicKey) {
    if (kind_ == Kind::personal) return;
    auto found = std::find_if(topics_.begin(), topics_.end(),
                              [&](const Option& option) { return option.id == topicKey && !option.already; });
    if (found == topics_.end()) return;
    // erase returns how many keys it removed; 0 means the topic was not picked, so it is inserted
    // instead.
    if (!picked_.erase(topicKey)) picked_.insert(topicKey);
}

void ReconnectPicker::newTopic(std::string_view typed) {
    if (kind_ == Kind::personal) return;
    std::optional<std::string> cleaned = MemberTag::clean(typed);
    if (!cleaned) return;
    std::optional<std::string> key = OutreachBook::key(*cleaned);
    if (!key) return;
    if (std::any_of(topics_.begin(), topics_.end(),
                    [&](const Option& option) { return option.id == *key; })) {
        // A typed name that matches a listed topic picks that topic instead of making a second
        // one. Typing it again leaves it picked, unlike toggle.
        picked_.insert(*key);
        return;
    }
    // Compared by key and not by spelling, so two spellings with the same key make one new topic
    // and the first spelling stays.
    if (std::any_of(newTopics_.begin(), newTopics_.end(),
                    [&](const std::string& name) { return OutreachBook::key(name) == key; }))
        return;
    newTopics_.push_back(*cleaned);
}

void ReconnectPicker::pick(const std::string& reason) {
    if (reason_ == reason)
        reason_.reset();
    else
        reason_ = reason;
}

// The plan holds just this topic and the chosen start. Other picks and the chosen reason are left
// out, and the picker itself does not change.
std::optional<ReconnectPicker::Plan> ReconnectPicker::doubleClick(const std::string& topicKey) const {
    if (kind_ == Kind::personal) return std::nullopt;
    for (const Option& option : topics_)
        if (option.id == topicKey) return Plan{{option.name}, std::nullopt, start_};
    return std::nullopt;
}

bool ReconnectPicker::canAdd() const {
    return !picked_.empty() || !newTopics_.empty() || reason_.has_value();
}

std::string ReconnectPicker::addTitle() const {
    return "Add " + std::to_string(count_) + " to Reconnect";
}

ReconnectPicker::Plan ReconnectPicker::plan() const {
    Plan out;
    out.reason = reason_;
    if (kind_ == Kind::personal) return out;
    // Names follow the order of the list, not the order of picking, and new topics come last in
    // the order typed.
    for (const Option& option : topics_)
        if (picked_.contains(option.id)) out.topicNames.push_back(option.name);
    out.topicNames.insert(out.topicNames.end(), newTopics_.begin(), newTopics_.end());
    out.start = start_;
    return out;
}

OutreachUndo ReconnectPicker::apply(const Plan& plan, const std::vector<std::string>& subjects,
                                    OutreachBook& book, Date now, const Calendar& calendar,
                                    const OutreachBook::NewID& newID) {
    // A plan with only a reason leaves the book untouched and gives an empty undo record.
    if (plan.topicNames.empty()) return {};
    return book.add(subjects, plan.topicNames, plan.start, ReconnectEngine::dayKey(now, calendar), now,
                    newID);
}

bool ReconnectPicker::changed() const {
    // Compares end states and not clicks: ticking a topic and unticking it again counts as no
    // change.
    return picked_ != stored_ || !newTopics_.empty() || reason_ != storedReason_;
}

ReconnectPicker::Edit ReconnectPicker::edit() const {
    Edit out;
    // With "golf" stored, choosing "work" sets it, choosing nothing clears it, and keeping "golf"
    // leaves the default, which means no change.
    if (reason_ && reason_ != storedReason_)
        out.reason = ReasonChange::setting(*reason_);
    else if (!reason_ && storedReason_)
        out.reason = ReasonChange::clearing();
    if (kind_ == Kind::personal) return out;
    // Additions are listed by name, because a new topic has no key in the book yet, while removals
    // are listed by key. The two lists must not be mixed up when the edit is applied.
    for (const Option& option : topics_)
        if (picked_.contains(option.id) && !stored_.contains(option.id)) out.add.push_back(option.name);
    out.add.insert(out.add.end(), newTopics_.begin(), newTopics_.end());
    for (const std::string& key : stored_)  // a set: already in text order
        if (!picked_.contains(key)) out.remove.push_back(key);
    out.start = start_;
    return out;
}

OutreachUndo ReconnectPicker::apply(const Edit& edit, const std::string& subject, OutreachBook& book,
                                    Date now, const Calendar& calendar, const OutreachBook::NewID& newID) {
    OutreachUndo record;
    if (!edit.add.empty())
        record =
            book.add({subject}, edit.add, edit.start, ReconnectEngine::dayKey(now, calendar), now, newID);
    // Each removal is absorbed into the record of the additions, so the caller gets one undo for
    // the whole edit.
    for (const std::string& key : edit.remove) record.absorb(book.remove(subject, key, now));
    return record;
}

// Works from the memberships in the book now, not from what a picker stored when it was built.
OutreachUndo ReconnectPicker::removeAll(const std::string& subject, OutreachBook& book, Date now) {
    OutreachUndo record;
    for (const OutreachMember& member : book.memberships(subject))
        record.absorb(book.remove(subject, member.topic, now));
    return record;
}

}  // namespace plimsy
