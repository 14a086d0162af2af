/*
 * Defines the label sinks' refusals and two sinks, one that refuses edits and one that records
 * them. The base class refuses reason and context writes, so a sink accepts those only by
 * overriding them. The read-only sink refuses the remaining writes with the availability it holds.
 * The preview sink checks first, then appends each accepted request to a log under a mutex, and
 * hands out copies of that log.
 */
#include "signals/placing/mac_label_sink.h"

#include "people/model/context_line.h"
#include "people/sync/records/sync_mac_changes.h"
#include "signals/placing/mac_placement_sink.h"

namespace plimsy {

namespace {

// The text depends on the kind alone, so two unavailable errors read the same and differ only in
// availability().
const char* editErrorText(MacEditError::Kind kind) {
    switch (kind) {
        case MacEditError::Kind::unavailable:
            return "label editing is not available";
        case MacEditError::Kind::noKeys:
            return "no keys";
        case MacEditError::Kind::notPlaced:
            return "not placed";
        case MacEditError::Kind::notOnPhone:
            return "not on the phone";
        case MacEditError::Kind::phoneNeedsUpdate:
            return "phone needs update";
        case MacEditError::Kind::unknownCrew:
            return "unknown crew";
        case MacEditError::Kind::smartCrew:
            return "smart crew";
        case MacEditError::Kind::lastInCrew:
            return "last in crew";
        case MacEditError::Kind::blank:
            return "blank";
    }
    return "label edit refused";
}

}  // namespace

MacEditError::MacEditError(Kind kind, MacPlacingAvailability availability)
    : Error(editErrorText(kind)), kind_(kind), availability_(availability) {}

// Neither sink in this file overrides this, so both throw phoneNeedsUpdate here whatever their
// availability. The default takesReasons() is false to match, which lets a caller ask before
// writing.
void MacLabelSink::setReason(const Keys&, const std::optional<std::string>&, Date) {
    throw MacEditError(MacEditError::Kind::phoneNeedsUpdate);
}

// A sink that takes context has to override this together with takesContext(), as the preview sink
// does.
void MacLabelSink::setContext(const Keys&, const std::optional<std::string>&, Date) {
    throw MacEditError(MacEditError::Kind::phoneNeedsUpdate);
}

// If live were kept, canEdit() would say yes while the writes still threw. Any other value, such
// as keyringLocked, is kept as given so that the refusal carries the real reason.
MacReadOnlyLabelSink::MacReadOnlyLabelSink(MacPlacingAvailability editing)
    : editing_(editing == MacPlacingAvailability::live ? MacPlacingAvailability::notPaired : editing) {}

void MacReadOnlyLabelSink::setTags(const Keys&, const std::vector<std::string>&, Date) {
    throw MacEditError::unavailable(editing_);
}
void MacReadOnlyLabelSink::setCity(const Keys&, const std::optional<std::string>&, Date) {
    throw MacEditError::unavailable(editing_);
}
void MacReadOnlyLabelSink::setCrews(const Keys&, const std::vector<std::string>&, Date) {
    throw MacEditError::unavailable(editing_);
}
std::string MacReadOnlyLabelSink::newCrew(const Keys&, const std::string&, Date) {
    throw MacEditError::unavailable(editing_);
}

MacPreviewLabelSink::MacPreviewLabelSink(MacPlacingAvailability editing, bool unplaced, bool context)
    : editing_(editing), editsUnplaced_(unplaced), takesContext_(context) {}

// Reads only a const member, so callers run it before taking the lock, and a refused edit leaves
// the log as it was.
void MacPreviewLabelSink::requireLive() const {
    if (editing_ != MacPlacingAvailability::live) throw MacEditError::unavailable(editing_);
}

void MacPreviewLabelSink::setTags(const Keys& keys, const std::vector<std::string>& tags, Date) {
    requireLive();
    std::lock_guard guard(lock_);
    log_.push_back(TagsOp{MacPreviewSink::person(keys), tags});
}

void MacPreviewLabelSink::setCity(const Keys& keys, const std::optional<std::string>& city, Date) {
    requireLive();
    std::lock_guard guard(lock_);
    log_.push_back(CityOp{MacPreviewSink::person(keys), city});
}

void MacPreviewLabelSink::setCrews(const Keys& keys, const std::vector<std::string>& crewIDs, Date) {
    requireLive();
    std::lock_guard guard(lock_);
    log_.push_back(CrewsOp{MacPreviewSink::person(keys), crewIDs});
}

std::string MacPreviewLabelSink::newCrew(const Keys& keys, const std::string& name, Date) {
    requireLive();
    std::lock_guard guard(lock_);
    // Counted under the lock, so each crew of this sink gets its own id even when names repeat:
    // the first ends in "preview-1", the second in "preview-2".
    ++made_;
    std::string id = std::string(SyncNewCrew::prefix) + "preview-" + std::to_string(made_);
    log_.push_back(NewCrewOp{MacPreviewSink::person(keys), name, id});
    return id;
}

void MacPreviewLabelSink::setContext(const Keys& keys, const std::optional<std::string>& context, Date) {
    // Checked before availability: a sink that takes no context reports phoneNeedsUpdate even when
    // it is not live either.
    if (!takesContext_) throw MacEditError(MacEditError::Kind::phoneNeedsUpdate);
    requireLive();
    std::lock_guard guard(lock_);
    // The log holds the cleaned context, whereas the other edits are logged with their values as
    // passed.
    log_.push_back(ContextOp{MacPreviewSink::person(keys), ContextLine::clean(context)});
}

// The copy is made under the lock, so later edits from other threads do not change what the caller
// holds.
std::vector<MacPreviewLabelSink::Op> MacPreviewLabelSink::log() const {
    std::lock_guard guard(lock_);
    return log_;
}

}  // namespace plimsy
