/*
 * Stands between the LinkedIn model and the page's QML. State lives in the model: getters turn it
 * into strings, lists and maps, and setters take a copy of the filter, table or tick set, change
 * it and hand it back whole. The constructor wires the model's signals to the view's own, which is
 * how bindings learn to read again. The view itself keeps the table width, text scale and a cache
 * of the columns, which changeLayout drops. The type picker writes through the orbit model's
 * placing, so it does nothing while there is no orbit.
 */
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/core/qt_name.h"

#include <QVariantMap>

#include <algorithm>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_strip_fields.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/orbit/orbit_act_keys.h"
#include "app/orbit/orbit_page_model.h"
#include "people/model/placement.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/grid/mac_grid_options_cache.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_layout.h"
#include "signals/linkedin-page/linkedin_table_words.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_placing.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

namespace {

// Text is compared and stored as UTF-8 std::string in the model; this is the way in from QML, and
// QtText::of is the way back.
std::string ss(const QString& text) {
    return text.toStdString();
}

// The fixed part of a row and the standard widths of phone, known, signals, reconnect, last, place.
constexpr double tableFixed = 162;
// The person column is not among these six, which add up to 960; the layout reports it apart from
// the others. The order matters, since a width is known by its position alone.
const std::vector<double> tableBase{230, 170, 190, 130, 90, 150};

// The words after " · " of a chip title: its value's label.
QString labelOf(const std::string& chipTitle) {
    // Cuts at the first separator: "Reconnect · any" gives "any", and a title without a separator
    // comes back whole. The separator's length is taken from the string because the dot is more
    // than one byte in UTF-8.
    const auto at = chipTitle.find(" \u00b7 ");
    return QtText::of(at == std::string::npos ? chipTitle
                                              : chipTitle.substr(at + std::string(" \u00b7 ").size()));
}

QVariantMap choice(const QString& label, const QString& value) {
    return {{"label", label}, {"value", value}};
}

// An empty value from QML stands for no choice, so it becomes nullopt and not a filter on empty
// text.
std::optional<std::string> optionalText(const QString& value) {
    return value.isEmpty() ? std::nullopt : std::optional<std::string>(ss(value));
}

}  // namespace

LinkedInPageView::LinkedInPageView(LinkedInMacModel* model, QObject* parent)
    : QObject(parent),
      model_(model),
      rows_(new LinkedInTableRows(model, this)),
      tagOptions_(std::make_unique<MacGridOptionsCache>()) {
    // Without a model there are no sheets and no connections. Getters and actions therefore have
    // to test model_ before they use it.
    if (!model) return;
    sheets_ = new LinkedInSheetsView(model, nullptr, this);
    auto scroll = [this] { Q_EMIT scrollKeyChanged(); };
    // The chips take their choices, and whether some of them are there at all, from the snapshot,
    // so they are announced along with it.
    connect(model, &LinkedInMacModel::snapshotChanged, this, [this] {
        Q_EMIT snapshotChanged();
        Q_EMIT chipsChanged();
    });
    // The confirm button counts the match update cards together with the ticked ids, so new cards
    // alter the selection bar even when no tick has changed.
    connect(model, &LinkedInMacModel::matchUpdateChanged, this, [this] {
        Q_EMIT matchUpdateChanged();
        Q_EMIT selectionChanged();
    });
    // The filter is part of the scroll key as well as the state of the chips, so both are
    // announced after the filter itself.
    connect(model, &LinkedInMacModel::filterChanged, this, [this, scroll] {
        Q_EMIT filterChanged();
        Q_EMIT chipsChanged();
        scroll();
    });
    // Phone places take part in deciding whether chipsTwo offers the place chips.
    connect(model, &LinkedInMacModel::phonePlacesChanged, this, &LinkedInPageView::chipsChanged);
    connect(model, &LinkedInMacModel::sortChanged, this, [this, scroll] {
        Q_EMIT sortLabelChanged();
        scroll();
    });
    // The table state holds the header sort as well as the column widths, so one change can touch
    // the sort label, the cached columns and the scroll key.
    connect(model, &LinkedInMacModel::tableChanged, this, [this, scroll] {
        Q_EMIT sortLabelChanged();
        changeLayout();
        scroll();
    });
    // The tag title, its skips and whether it reaches anybody come from the model's tag targets,
    // which are asked for again when the ticks or the list change.
    connect(model, &LinkedInMacModel::selectionChanged, this, [this] {
        Q_EMIT selectionChanged();
        Q_EMIT tagChanged();
    });
    connect(model, &LinkedInMacModel::listChanged, this, [this] {
        Q_EMIT listChanged();
        Q_EMIT tagChanged();
    });
    connect(model, &LinkedInMacModel::stripChanged, this, &LinkedInPageView::stripChanged);
    connect(model, &LinkedInMacModel::peopleChanged, this, &LinkedInPageView::stripChanged);
    connect(model, &LinkedInMacModel::toastChanged, this, &LinkedInPageView::toastChanged);
    connect(model, &LinkedInMacModel::cardChanged, this, &LinkedInPageView::cardChanged);
    connect(model, &LinkedInMacModel::typePickerChanged, this, &LinkedInPageView::typePickerChanged);
    connect(model, &LinkedInMacModel::linkedInPlacingChanged, this, &LinkedInPageView::placingChanged);
    // The loop deduces one type for the whole list, so a signal can join it only if its signature
    // is the same as the others'.
    for (auto signal : {&LinkedInMacModel::legendShownChanged, &LinkedInMacModel::roundShownChanged,
                        &LinkedInMacModel::reasonShownChanged, &LinkedInMacModel::reachOutChanged,
                        &LinkedInMacModel::personSheetChanged, &LinkedInMacModel::linkingChanged,
                        &LinkedInMacModel::confirmTickedChanged})
        connect(model, signal, this, &LinkedInPageView::sheetsChanged);
}

// Defaulted here, where MacGridOptionsCache is a complete type; the unique_ptr in tagOptions_
// needs that to delete it.
LinkedInPageView::~LinkedInPageView() = default;

// Gives null for an id that is not in the list. The pointer leads into the listed rows, so a
// caller that goes on to rebuild the list must copy the row first, as notThem and perform do.
const LinkedInListRow* LinkedInPageView::row(const QString& id) const {
    return rows_->find(ss(id));
}

// ---- Header line and filter bar.

QString LinkedInPageView::title() const {
    return QStringLiteral("LinkedIn");
}
bool LinkedInPageView::hasConnections() const {
    // The test for a model sits in here, which is why countLine and matchUpdateTitle may use
    // model_ straight after calling it.
    return model_ && model_->snapshot().counts.connections >= 1;
}

QString LinkedInPageView::countLine() const {
    if (!hasConnections()) return {};
    const auto& counts = model_->snapshot().counts;
    return QtText::of(LinkedInMacCopy::headerCount(counts.connections, counts.inPhone, counts.confirmed));
}

QString LinkedInPageView::matchUpdateTitle() const {
    // Empty text means there is nothing to offer: either no connections or no waiting match
    // updates.
    if (!hasConnections() || model_->matchUpdate().empty()) return {};
    return QtText::of(
        LinkedInMacCopy::matchUpdateButton(static_cast<std::int64_t>(model_->matchUpdate().size())));
}

QString LinkedInPageView::noFileYet() const {
    return QtText::of(LinkedInMacCopy::noFileYetOrbit);
}
QString LinkedInPageView::searchPrompt() const {
    return QtText::of(LinkedInMacCopy::searchPrompt);
}
QString LinkedInPageView::search() const {
    return model_ ? QtText::of(model_->filter().search) : QString();
}

// The new text goes in through setFilter like the other filter changes; the filterChanged that
// follows from the model is what refreshes the chips and the scroll key.
void LinkedInPageView::setSearch(const QString& text) {
    if (!model_) return;
    LinkedInListFilter filter = model_->filter();
    filter.search = ss(text);
    model_->setFilter(std::move(filter));
}

bool LinkedInPageView::clearEnabled() const {
    if (!model_) return false;
    const LinkedInListFilter& f = model_->filter();
    // Names the filter's fields one by one, so a field added to the filter must be added here too,
    // or clearing would stay disabled while that field alone is set. Sort and column widths do not
    // count, and clearFilter leaves them as they are.
    return f.isSearching() || f.company || f.title || f.era || f.reason || f.placeKind || f.signal ||
           f.inPhone || f.placeLayer || f.placeRing || f.matchedAuto || f.showEveryone;
}

// The id is the same word that chooseChip compares, so renaming one means renaming the other.
QVariantMap LinkedInPageView::chip(const QString& id, const QString& title, bool on,
                                   const QVariantList& choices) const {
    return {{"id", id}, {"title", title}, {"on", on}, {"choices", choices}};
}

// For company, title and era the label and the value are the same text, so what is shown in the
// menu is exactly what the filter stores.
QVariantList LinkedInPageView::chipsOne() const {
    if (!model_) return {};
    const LinkedInListFilter& f = model_->filter();
    const auto& options = model_->snapshot().options;
    auto listed = [](const std::vector<std::string>& values) {
        QVariantList out;
        for (const auto& value : values) out.append(choice(QtText::of(value), QtText::of(value)));
        return out;
    };
    return {chip("company", QtText::of(LinkedInMacCopy::chip(LinkedInListField::company, f.company)),
                 f.company.has_value(), listed(options.companies)),
            chip("title", QtText::of(LinkedInMacCopy::chip(LinkedInListField::title, f.title)),
                 f.title.has_value(), listed(options.titles)),
            chip("era", QtText::of(LinkedInMacCopy::chip(LinkedInListField::era, f.era)), f.era.has_value(),
                 listed(options.eras))};
}

// Signal and in-phone chips are there whenever there is a model; the rest depend on the rows, the
// places or the filter. Choices carry the raw value of their enum, which chooseChip parses back.
QVariantList LinkedInPageView::chipsTwo() const {
    if (!model_) return {};
    const LinkedInListFilter& f = model_->filter();
    const LinkedInSnapshot& snapshot = model_->snapshot();
    QVariantList out;
    QVariantList signalChoices, phoneChoices;
    for (LinkedInSignal signal : allLinkedInSignals)
        signalChoices.append(
            choice(QtText::of(LinkedInMacCopy::signalName(signal)), QtText::of(rawValue(signal))));
    for (LinkedInInPhone state : allLinkedInInPhoneStates)
        phoneChoices.append(
            choice(QtText::of(LinkedInMacCopy::inPhoneName(state)), QtText::of(rawValue(state))));
    out.append(chip(
        "signal",
        QtText::of(LinkedInMacCopy::chip(
            LinkedInListField::signal,
            f.signal ? std::optional<std::string>(LinkedInMacCopy::signalName(*f.signal)) : std::nullopt)),
        f.signal.has_value(), signalChoices));
    out.append(chip(
        "inPhone",
        QtText::of(LinkedInMacCopy::chip(
            LinkedInListField::inPhone,
            f.inPhone ? std::optional<std::string>(LinkedInMacCopy::inPhoneName(*f.inPhone)) : std::nullopt)),
        f.inPhone.has_value(), phoneChoices));
    // This chip is switched on and off, not chosen from, so its choices are empty and the extra
    // toggle key marks it. Its change goes through toggleMatchedAuto, since chooseChip does not
    // know its id.
    if (f.offersMatchedAuto(snapshot.rows)) {
        QVariantMap toggle =
            chip("matchedAuto", QtText::of(LinkedInMacCopy::matchedAutoChip), f.matchedAuto, {});
        toggle.insert("toggle", true);
        out.append(toggle);
    }
    // A place filter that is already set keeps these chips in view even when there are no places
    // left, so it can still be taken off. Otherwise one phone place, or one row with a place, is
    // enough. The scan over the rows comes last and is skipped when an earlier test holds.
    const bool placeChips = f.placeLayer || f.placeRing || f.placeKind || !model_->phonePlaces().empty() ||
                            std::any_of(snapshot.rows.begin(), snapshot.rows.end(),
                                        [](const LinkedInListRow& row) { return !row.row().places.empty(); });
    if (placeChips) {
        QVariantList types, rings, kinds;
        // The menu label is cut from the full chip title for that value, so the menu and the chip
        // use the same words.
        for (Layer layer : allLayers)
            types.append(choice(labelOf(LinkedInMacCopy::placeTypeChip(layer)), QtText::of(rawValue(layer))));
        for (Ring ring : allRings)
            rings.append(choice(labelOf(LinkedInMacCopy::placeRingChip(ring)), QtText::of(rawValue(ring))));
        for (BusinessKind kind : allBusinessKinds) {
            const std::string raw(rawValue(kind));
            kinds.append(choice(labelOf(LinkedInMacCopy::placeKindChip(raw)), QtText::of(raw)));
        }
        // The kind filter is stored as text because this extra value stands beside the real kinds.
        // It is added after them, so it is the last choice in the menu.
        const std::string notSet(LinkedInListFilter::kindNotSet);
        kinds.append(choice(labelOf(LinkedInMacCopy::placeKindChip(notSet)), QtText::of(notSet)));
        out.append(chip("placeType", QtText::of(LinkedInMacCopy::placeTypeChip(f.placeLayer)),
                        f.placeLayer.has_value(), types));
        out.append(chip("placeRing", QtText::of(LinkedInMacCopy::placeRingChip(f.placeRing)),
                        f.placeRing.has_value(), rings));
        out.append(chip("placeKind", QtText::of(LinkedInMacCopy::placeKindChip(f.placeKind)),
                        f.placeKind.has_value(), kinds));
    }
    // A reason "hiring" would show as "about hiring" in the menu and "Reconnect · about hiring" on
    // the chip, while the value sent back is the bare "hiring".
    if (!snapshot.reasons.empty()) {
        QVariantList reasons;
        for (const auto& reason : snapshot.reasons)
            reasons.append(choice(QtText::of("about " + reason.reason), QtText::of(reason.reason)));
        out.append(chip("reason",
                        f.reason ? QtText::of("Reconnect \u00b7 about " + *f.reason)
                                 : QStringLiteral("Reconnect \u00b7 any"),
                        f.reason.has_value(), reasons));
    }
    return out;
}

// Sets one field from a chip's choice. An empty value clears the field, and an id that matches no
// branch returns before setFilter, so the model hears nothing.
void LinkedInPageView::chooseChip(const QString& id, const QString& value) {
    if (!model_) return;
    LinkedInListFilter f = model_->filter();
    const std::optional<std::string> text = optionalText(value);
    // The raw text is kept beside the optional one for the parsers; text alone decides whether a
    // value was given.
    const std::string raw = ss(value);
    if (id == "company")
        f.company = text;
    else if (id == "title")
        f.title = text;
    else if (id == "era")
        f.era = text;
    else if (id == "reason")
        f.reason = text;
    else if (id == "placeKind")
        f.placeKind = text;
    else if (id == "signal")
        f.signal = text ? linkedInSignalFromRaw(raw) : std::nullopt;
    else if (id == "inPhone")
        f.inPhone = text ? linkedInInPhoneFromRaw(raw) : std::nullopt;
    else if (id == "placeType")
        f.placeLayer = text ? layerFromRaw(raw) : std::nullopt;
    else if (id == "placeRing") {
        // The ring is found by comparing raw values. It is cleared first, so an empty or unknown
        // value ends with no ring and not with the old one.
        f.placeRing = std::nullopt;
        for (Ring ring : allRings)
            if (text && rawValue(ring) == raw) f.placeRing = ring;
    } else
        return;
    model_->setFilter(std::move(f));
}

void LinkedInPageView::toggleMatchedAuto() {
    if (!model_) return;
    LinkedInListFilter f = model_->filter();
    f.matchedAuto = !f.matchedAuto;
    model_->setFilter(std::move(f));
}

QString LinkedInPageView::sortLabel() const {
    if (!model_) return {};
    // A sort by column header takes the place of the list sort in the label; the list sort shows
    // again once the header is unset.
    if (model_->table().header) return QtText::of(LinkedInMacCopy::sortByHeader);
    return QtText::of(LinkedInMacCopy::sortLabel(model_->sort()));
}

// The position in this list is the index that chooseSort takes, since both run over
// allLinkedInListSorts in the same order.
QStringList LinkedInPageView::sortChoices() const {
    QStringList out;
    for (LinkedInListSort sort : allLinkedInListSorts) out << QtText::of(LinkedInMacCopy::sortName(sort));
    return out;
}

void LinkedInPageView::chooseSort(int index) {
    if (!model_ || index < 0 || index >= static_cast<int>(allLinkedInListSorts.size())) return;
    // A header sort has to be dropped before the new sort is set: sortLabel puts the header first,
    // so the choice would otherwise not show. The column widths in the copied table stay as they
    // were.
    if (model_->table().header) {
        LinkedInTableState table = model_->table();
        table.header = std::nullopt;
        model_->setTable(std::move(table));
    }
    model_->setSort(allLinkedInListSorts[static_cast<std::size_t>(index)]);
}

void LinkedInPageView::openMatchUpdateRound() {
    if (model_) model_->openMatchUpdateRound();
}

// A default filter also turns off showEveryone and the search, not just the chips.
void LinkedInPageView::clearFilter() {
    if (model_) model_->setFilter(LinkedInListFilter{});
}

// ---- Selection bar.

int LinkedInPageView::tickedCount() const {
    return model_ ? static_cast<int>(model_->selection().count()) : 0;
}
QString LinkedInPageView::selectedText() const {
    return QtText::of(LinkedInMacCopy::selected(static_cast<std::int64_t>(tickedCount())));
}

// The number comes from the match update cards and the ticked ids taken together, not from
// tickedCount. confirmEnabled uses the same count, so the words and the button agree.
QString LinkedInPageView::confirmText() const {
    if (!model_) return {};
    return QtText::of(LinkedInMacCopy::confirmTickedN(
        LinkedInConfirmTicked::count(model_->matchUpdateCards(), model_->selection().ids)));
}

bool LinkedInPageView::confirmEnabled() const {
    return model_ && LinkedInConfirmTicked::count(model_->matchUpdateCards(), model_->selection().ids) > 0;
}

// A disabled button explains itself with the text for nothing to confirm; an enabled one repeats
// its own label.
QString LinkedInPageView::confirmHelp() const {
    return confirmEnabled() ? confirmText() : QtText::of(LinkedInMacCopy::confirmTickedNone);
}

void LinkedInPageView::clearSelection() {
    // With nothing ticked the model is left alone, so a repeated clear does not set an empty
    // selection again.
    if (!model_ || model_->selection().isEmpty()) return;
    model_->setSelection(LinkedInSelection{});
}

void LinkedInPageView::selectAll() {
    if (model_) model_->selectAll();
}

void LinkedInPageView::toggleCheckAll() {
    if (!model_) return;
    // A partial selection is cleared, not completed: with 3 of 10 rows ticked the first click
    // unticks them, and a second click selects all.
    if (!model_->selection().isEmpty())
        model_->setSelection(LinkedInSelection{});
    else
        model_->selectAll();
}

void LinkedInPageView::reconnectTicked() {
    if (!model_) return;
    // The target is reset before the sheet is shown, so the sheet does not open on a target left
    // from an earlier use.
    model_->setReasonTarget(LinkedInReasonTarget{});
    model_->setReasonShown(true);
}

void LinkedInPageView::confirmTicked() {
    if (model_) model_->planConfirmTicked();
}

void LinkedInPageView::archiveTicked() {
    if (model_) model_->archiveSelection();
}

void LinkedInPageView::tagTicked(const QString& text) {
    if (model_) model_->tagSelection(ss(text));
}

// Changes nothing itself. The tag chips read the orbit's placing, and the constructor connects no
// signal from there, so the page calls this to have them read again.
void LinkedInPageView::refreshTag() {
    Q_EMIT tagChanged();
}

QString LinkedInPageView::tagTitle() const {
    return model_ ? QtText::of(LinkedInMacCopy::barTagTitle(model_->tagTargets())) : QString();
}

// Empty when nobody is skipped, so the page has a line to show only from one skipped person
// upwards.
QString LinkedInPageView::tagSkips() const {
    if (!model_) return {};
    const LinkedInTagTargets targets = model_->tagTargets();
    return targets.skipped() >= 1 ? QtText::of(LinkedInMacCopy::barTagSkips(targets)) : QString();
}

bool LinkedInPageView::tagReachesNobody() const {
    // Having no model counts as reaching nobody, so the answer errs on the side of nothing to tag.
    return !model_ || model_->tagTargets().tagged() == 0;
}

bool LinkedInPageView::hasOrbit() const {
    // orbitModel is a callable that may be unset or may return null. Both are tested here, and the
    // placing and picker methods rely on this before they follow the pointer.
    return model_ && model_->orbitModel && model_->orbitModel();
}

QStringList LinkedInPageView::tagChips() const {
    QStringList out;
    MacOrbitModel* orbit = hasOrbit() ? model_->orbitModel() : nullptr;
    if (!orbit) return out;
    const MacPlacing& placing = orbit->placing();
    // The option cache belongs to the view and outlives the call; the labels token is handed over
    // with the people so the cache has something to compare.
    for (const auto& tag : tagOptions_->options(placing.people(), placing.labelsToken()).tags)
        out << QtText::of(tag.name);
    return out;
}

void LinkedInPageView::showEveryone(bool on) {
    if (!model_) return;
    LinkedInListFilter f = model_->filter();
    f.showEveryone = on;
    model_->setFilter(std::move(f));
}

// ---- Table.

// The columns are made again before anyone is told: the QML bindings that read them hear the
// signal before any connection made to it.
void LinkedInPageView::changeLayout() {
    // The reset must stay ahead of the signal: a binding that reads columns while the signal is
    // being handled would otherwise be given the old cached list.
    columns_.reset();
    Q_EMIT layoutChanged();
}

void LinkedInPageView::setAvailableWidth(double width) {
    // The page may report the same width many times over; an equal value keeps the cached columns
    // and emits nothing.
    if (width == availableWidth_) return;
    availableWidth_ = width;
    changeLayout();
}

void LinkedInPageView::setTextScale(double scale) {
    if (scale == textScale_) return;
    textScale_ = scale;
    changeLayout();
}

// Built once and then served from columns_ until changeLayout drops it. Anything that feeds the
// layout, now the width, the text scale and the table state, must therefore go through
// changeLayout when it changes.
QVariantList LinkedInPageView::columns() const {
    if (!model_) return {};
    if (columns_) return *columns_;
    const double w = availableWidth_;
    // The second argument is the width plus 284, so 1000 gives 1284. totalWidth and bigText build
    // the layout from the same arguments; if one of the three is changed alone, the header and the
    // total no longer describe the same table.
    const LinkedInTableLayout layout(w, w + 44 + 240, tableFixed, tableBase, model_->table(), textScale_);
    const auto& header = model_->table().header;
    auto title = [](LinkedInColumn column) -> std::string_view {
        namespace Copy = LinkedInMacCopy;
        // There is no default branch, so a compiler that warns about switches can point at a
        // column without a title. The empty return below covers a value outside the enum.
        switch (column) {
            case LinkedInColumn::person:
                return Copy::colOnLinkedIn;
            case LinkedInColumn::phone:
                return Copy::colInYourPhone;
            case LinkedInColumn::place:
                return Copy::colPlace;
            case LinkedInColumn::known:
                return Copy::colKnown;
            case LinkedInColumn::signals:
                return Copy::colSignals;
            case LinkedInColumn::reconnect:
                return Copy::colReconnect;
            case LinkedInColumn::last:
                return Copy::colLastShort;
        }
        return {};
    };
    QVariantList out;
    for (LinkedInColumn column : allLinkedInColumns) {
        // The arrow has three states: unset for a column that is not sorted by, true for the
        // upward mark and false for the downward one. That is why its presence and its value are
        // tested separately.
        const auto arrow = LinkedInHeaderSort::arrow(column, header);
        QString label = QtText::of(title(column));
        if (arrow) label += *arrow ? QStringLiteral(" \u25b4") : QStringLiteral(" \u25be");
        out.append(QVariantMap{{"id", QtText::of(rawValue(column))},
                               {"title", label},
                               {"spoken", QtText::of(MacGridCopy::spokenHeader(title(column), arrow))},
                               {"sorted", arrow.has_value()},
                               {"width", layout.width(column)},
                               {"trailing", column == LinkedInColumn::last}});
    }
    // Stored only once the list is complete; an empty columns_ is what tells the next call to
    // build.
    columns_ = out;
    return out;
}

double LinkedInPageView::totalWidth() const {
    if (!model_) return 0;
    const double w = availableWidth_;
    const LinkedInTableLayout layout(w, w + 44 + 240, tableFixed, tableBase, model_->table(), textScale_);
    // The person column, the fixed 162 and the other six widths. If those six stand at their base
    // values, the total is the person width plus 1122.
    double total = layout.person + tableFixed;
    for (double width : layout.others) total += width;
    return total;
}

bool LinkedInPageView::scrollsSideways() const {
    // One unit of slack keeps rounding from causing a sideways scroll: in a width of 1000, a total
    // of 1000.6 stays still and 1001.5 scrolls.
    return totalWidth() > availableWidth_ + 1;
}

bool LinkedInPageView::bigText() const {
    if (!model_) return false;
    const double w = availableWidth_;
    // Compares the row size the layout arrives at with its small size, so the answer follows the
    // layout's own rule and not a threshold on textScale_.
    return LinkedInTableLayout(w, w + 44 + 240, tableFixed, tableBase, model_->table(), textScale_).rowSize >
           LinkedInTableLayout::rowSizeSmall;
}

// Names the filter, the sort and the header sort in one string, parted by bars; without a header
// sort it ends in a bar. Column widths are not part of it, so dragging a column leaves the key
// equal even though tableChanged emits scrollKeyChanged.
QString LinkedInPageView::scrollKey() const {
    if (!model_) return {};
    std::string key = model_->filter().scrollKey() + "|" + std::string(rawValue(model_->sort())) + "|";
    if (const auto& header = model_->table().header)
        key += std::string(rawValue(header->column)) + (header->reversed ? " reversed" : "");
    return QtText::of(key);
}

QString LinkedInPageView::everyoneLine() const {
    if (!model_) return {};
    // Hidden rows come first: while at least one is hidden, the line offers to show them. With
    // none hidden and everyone shown it offers the way back, and otherwise there is no line.
    if (model_->list().hiddenWithoutHistory >= 1)
        return QtText::of(LinkedInMacCopy::showEveryone(model_->list().hiddenWithoutHistory));
    if (model_->filter().showEveryone) return QtText::of(LinkedInMacCopy::showWithHistory);
    return {};
}

// Tells which way the everyone line leads, using the same test as its first case, so the page
// knows what to pass to showEveryone.
bool LinkedInPageView::everyoneShowsMore() const {
    return model_ && model_->list().hiddenWithoutHistory >= 1;
}
bool LinkedInPageView::listEmpty() const {
    return !model_ || model_->list().rows.empty();
}

void LinkedInPageView::sortByHeader(const QString& column) {
    if (auto parsed = linkedInColumnFromRaw(ss(column)); parsed && model_) model_->clickHeader(*parsed);
}

// The width is clamped to the column's limits before it reaches the model. Nothing is written to
// the store here; saveTable does that, so a drag can report many widths without a write for each.
void LinkedInPageView::dragColumn(const QString& column, double width) {
    if (auto parsed = linkedInColumnFromRaw(ss(column)); parsed && model_)
        model_->setColumnWidth(*parsed, LinkedInColumns::clamp(*parsed, width));
}

void LinkedInPageView::saveTable() {
    if (!model_) return;
    // Counts attempts, not successes: it goes up before the save, so a save that throws is counted
    // too.
    ++tableSaves_;
    try {
        model_->tableStore().save(model_->table());
    } catch (const std::exception&) {
        // The widths stay in effect in memory, said on the page.
        model_->setToast(SaveFailureCopy::notSaved(SaveFailureCopy::viewNotRemembered,
                                                   saveFailureOf(std::current_exception())));
    }
}

void LinkedInPageView::resetColumn(const QString& column) {
    // Passing nullopt takes the column's own width away instead of setting a number, which leaves
    // the width to the layout. Unlike a drag, a reset is saved straight away.
    if (auto parsed = linkedInColumnFromRaw(ss(column)); parsed && model_)
        model_->setColumnWidth(*parsed, std::nullopt);
    saveTable();
}

// ---- Rows.

void LinkedInPageView::click(const QString& id, bool shift) {
    // An id that has left the list since the page drew it finds no row, and the click is dropped.
    if (auto* found = row(id)) model_->click(*found, shift);
}

void LinkedInPageView::openPerson(const QString& id) {
    if (auto* found = row(id)) model_->openPerson(*found);
}

void LinkedInPageView::openProfile(const QString& id) {
    // Passes the id on without looking up the row, so here it is up to the model what becomes of
    // an id that is not listed.
    if (model_) model_->openProfile(ss(id));
}

void LinkedInPageView::samePerson(const QString& id) {
    if (auto* found = row(id)) model_->confirmMatch(found->record);
}

void LinkedInPageView::notThem(const QString& id) {
    auto* found = row(id);
    if (!found) return;
    const LinkedInListRow kept = *found;  // the hold rebuilds the list
    model_->hold(kept.id());
    // The match keys go along with the row id, so the answer carries the phone match being
    // refused. Both come from the copy, since the listed row may be gone by now.
    model_->answer(SyncLinkedInAnswer::Kind::notThem, kept.id(), kept.record.matchKeys);
}

void LinkedInPageView::notSure(const QString& id) {
    if (model_) model_->markNotSure(ss(id));
}

void LinkedInPageView::linkRow(const QString& id) {
    if (!model_) return;
    model_->openRound(ss(id), true);
}

void LinkedInPageView::pickCard(const QString& id, int index) {
    auto* found = row(id);
    if (!found) return;
    // Card 0 is the row's own match, so choosing it confirms that match. The cards after it are
    // the others, shifted by one: index 2 means others[1].
    if (index <= 0) {
        model_->confirmMatch(found->record);
        return;
    }
    // Checked before a link to another card is answered; an unpaired page gets the toast and no
    // answer is sent.
    if (!model_->isPaired()) {
        model_->setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    const auto others = model_->otherCards(found->record);
    // The other cards are fetched at the moment of the pick, so the index may be past their end:
    // with one other card, index 2 asks for position 1 and is ignored.
    if (static_cast<std::size_t>(index - 1) >= others.size()) return;
    model_->answer(SyncLinkedInAnswer::Kind::linkTo, found->id(),
                   others[static_cast<std::size_t>(index - 1)].keys);
}

QVariantList LinkedInPageView::rowActions(const QString& id) const {
    return rows_->actionsOf(ss(id));
}

void LinkedInPageView::perform(const QString& id, const QString& item) {
    auto* found = row(id);
    auto parsed = linkedInActionItemFromRaw(ss(item));
    if (!found || !parsed) return;
    const LinkedInListRow kept = *found;
    // The row is copied above because an action may rebuild the list that found points into.
    // Whether the action applies is asked again here, as the row may have changed since the menu
    // was built from rowActions.
    if (model_->canPerform(*parsed, kept)) model_->perform(*parsed, kept);
}

LinkedInSheetsView* LinkedInPageView::sheetsObject() const {
    return sheets_;
}

void LinkedInPageView::showLegend() {
    if (model_) model_->setLegendShown(true);
}

// ---- Update strip.

QVariantList LinkedInPageView::stripFields() const {
    // The strip holds just a row id. If that row is not in the list at present, there are no
    // fields to show.
    if (!model_ || !model_->strip()) return {};
    const LinkedInListRow* open = rows_->find(*model_->strip());
    return open ? LinkedInStrip::fields(*model_, *open) : QVariantList();
}

bool LinkedInPageView::stripCanUpdate() const {
    return model_ && !model_->stripTicked().empty();
}

void LinkedInPageView::setStripTick(const QString& field, bool on) {
    if (!model_) return;
    // Ticks are kept as a set of field names, so ticking a field twice or unticking one that is
    // not there changes nothing.
    std::set<std::string> ticked = model_->stripTicked();
    if (on)
        ticked.insert(ss(field));
    else
        ticked.erase(ss(field));
    model_->setStripTicked(std::move(ticked));
    Q_EMIT stripChanged();
}

// Update and skip take the same route and differ only in the last argument; either needs an open
// strip whose row is still listed.
void LinkedInPageView::stripUpdate() {
    if (!model_ || !model_->strip()) return;
    if (const LinkedInListRow* open = rows_->find(*model_->strip()))
        LinkedInStrip::answer(*model_, *open, true);
}

void LinkedInPageView::stripSkip() {
    if (!model_ || !model_->strip()) return;
    if (const LinkedInListRow* open = rows_->find(*model_->strip()))
        LinkedInStrip::answer(*model_, *open, false);
}

// ---- Toast, sheets and the drawer.

QString LinkedInPageView::toast() const {
    return model_ && model_->toast() ? QtText::of(*model_->toast()) : QString();
}
int LinkedInPageView::toastSerial() const {
    return model_ ? model_->toastSerial() : 0;
}
void LinkedInPageView::closeToast() {
    if (model_) model_->setToast(std::nullopt);
}

void LinkedInPageView::reportNotOpened(const QString& link) {
    // Takes what stands before the first colon, so "tel:555" gives "tel" and the rest of the link
    // stays out of the toast. A text without a colon is taken whole.
    const std::string scheme = link.section(QLatin1Char(':'), 0, 0).toStdString();
    if (model_) model_->setToast(std::string(MacOrbitMapCopy::handoffNotOpened(scheme)));
}

bool LinkedInPageView::legendShown() const {
    return model_ && model_->legendShown();
}
void LinkedInPageView::setLegendShown(bool shown) {
    if (model_) model_->setLegendShown(shown);
}
bool LinkedInPageView::roundShown() const {
    return model_ && model_->roundShown();
}
void LinkedInPageView::setRoundShown(bool shown) {
    if (model_) model_->setRoundShown(shown);
}
bool LinkedInPageView::reasonShown() const {
    return model_ && model_->reasonShown();
}
void LinkedInPageView::setReasonShown(bool shown) {
    if (model_) model_->setReasonShown(shown);
}
QString LinkedInPageView::card() const {
    return model_ && model_->card() ? QtText::of(*model_->card()) : QString();
}
void LinkedInPageView::setCard(const QString& id) {
    // An empty id closes the card, as card() in turn gives empty text when none is open.
    if (model_) model_->setCard(id.isEmpty() ? std::nullopt : std::optional<std::string>(ss(id)));
}

// ---- The LinkedIn-only placer.

QString LinkedInPageView::placingRow() const {
    return model_ && model_->linkedInPlacing() ? QtText::of(*model_->linkedInPlacing()) : QString();
}

void LinkedInPageView::closePlacer(const QString& id) {
    // Closes only if the placer is still on this row. A late close from a row that has already
    // been replaced must not shut the placer now open for another; with no placer open the
    // comparison is false.
    if (model_ && model_->linkedInPlacing() == ss(id)) model_->setLinkedInPlacing(std::nullopt);
}

// ---- Type picker.

QString LinkedInPageView::typePickerRow() const {
    return model_ && model_->typePicker() ? QtText::of(model_->typePicker()->row) : QString();
}

QString LinkedInPageView::typePickerTitle() const {
    if (!model_ || !model_->typePicker()) return {};
    const auto& pick = *model_->typePicker();
    // The row may be out of the list while the picker is open; the title is then made with an
    // empty first name.
    const LinkedInListRow* listed = rows_->find(pick.row);
    const std::string first = listed ? DrawnName::of(listed->firstName()) : std::string();
    return QtText::of(pick.placing ? MacPeopleCopy::pickerPlace(first)
                                   : LinkedInMacCopy::typePickerTitle(first));
}

QVariantList LinkedInPageView::typePickerTypes() const {
    QVariantList out;
    if (!model_ || !model_->typePicker() || !hasOrbit()) return out;
    // The picker carries two ids: row finds the LinkedIn row, and person finds the orbit's row.
    // The types come from the orbit, so it is the person id that counts here.
    const MacPersonRow* person = model_->orbitModel()->placing().row(model_->typePicker()->person);
    if (!person) return out;
    // Only layers the person does not have yet are offered, so a type cannot be added twice from
    // this list.
    for (Layer layer : person->missingLayers())
        out.append(choice(QtText::of(plimsy::name(layer)), QtText::of(rawValue(layer))));
    return out;
}

QVariantList LinkedInPageView::rings() const {
    QVariantList out;
    for (Ring ring : allRings) out.append(choice(QtText::of(filterName(ring)), QtText::of(rawValue(ring))));
    return out;
}

QVariantList LinkedInPageView::kinds() const {
    QVariantList out;
    for (BusinessKind kind : allBusinessKinds)
        out.append(choice(QtText::of(plimsy::name(kind)), QtText::of(rawValue(kind))));
    return out;
}

QString LinkedInPageView::typeName(const QString& layer) const {
    const auto parsed = layerFromRaw(ss(layer));
    return parsed ? QtText::of(plimsy::name(*parsed)) : QString();
}

void LinkedInPageView::pickerType(const QString& layer) {
    const auto parsed = layerFromRaw(ss(layer));
    if (!parsed || !model_ || !hasOrbit()) return;
    const auto pick = model_->typePicker();
    // Taken out of the picker before the placing is touched, so the callback works on its own
    // copies whatever the change does to the picker.
    const std::string person = pick ? pick->person : std::string();
    const bool placing = pick && pick->placing;
    model_->orbitModel()->actOnPlacing(OrbitActKeys::line("placing.addType", person, *parsed),
                                       [&](MacPlacing& state) {
                                           // The tap has to come before pickType: it tells the
                                           // placing which person is meant and whether this is a
                                           // first placing or one more type, while pickType passes
                                           // just the layer.
                                           if (placing)
                                               state.tapPlace(person);
                                           else
                                               state.tapAddType(person);
                                           state.pickType(*parsed);
                                       });
    Q_EMIT typePickerChanged();
}

// Gives -1 when there is no ring to show: no picker, no such person, no line of that type or a
// line not yet placed. The number is the enum's own value, while pickerRing reads its argument as
// a position in allRings, so the two agree as long as allRings keeps the enum's order.
int LinkedInPageView::pickerRingOf(const QString& layer) const {
    const auto parsed = layerFromRaw(ss(layer));
    if (!parsed || !model_ || !model_->typePicker() || !hasOrbit()) return -1;
    const MacPersonRow* person = model_->orbitModel()->placing().row(model_->typePicker()->person);
    if (!person) return -1;
    for (const MacLine& line : person->lines)
        if (line.layer == *parsed && line.ring) return static_cast<int>(*line.ring);
    return -1;
}

void LinkedInPageView::pickerRing(const QString& layer, int ring) {
    const auto parsed = layerFromRaw(ss(layer));
    if (!parsed || ring < 0 || ring >= static_cast<int>(allRings.size()) || !model_ ||
        !model_->typePicker() || !hasOrbit())
        return;
    const std::string person = model_->typePicker()->person;
    // When actOnPlacing reports false the method stops here, so the picker stays open and no
    // change is announced.
    if (!model_->orbitModel()->actOnPlacing(
            OrbitActKeys::ring(person, *parsed, allRings[static_cast<std::size_t>(ring)]),
            [&](MacPlacing& state) {
                state.setRing(person, *parsed, allRings[static_cast<std::size_t>(ring)]);
            }))
        return;
    Q_EMIT typePickerChanged();
    // A business line can still be given a kind, so the picker stays open for it; for the other
    // types the ring is the last step and the picker closes.
    if (*parsed != Layer::business) model_->cancelTypePicker();
}

QString LinkedInPageView::pickerKind() const {
    if (!model_ || !model_->typePicker() || !hasOrbit()) return {};
    const MacPlacing& placing = model_->orbitModel()->placing();
    const MacPersonRow* person = placing.row(model_->typePicker()->person);
    if (!person) return {};
    for (const MacLine& line : person->lines) {
        // The first business line decides the answer, even when it has no kind, in which case the
        // text is empty.
        if (line.layer != Layer::business) continue;
        // A line without a ring holds its kind in the pending kind question until it is placed.
        std::optional<BusinessKind> kind = line.kind;
        if (!line.ring)
            kind = placing.kindAsk() && placing.kindAsk()->row == person->id ? placing.kindAsk()->kind
                                                                             : std::nullopt;
        return kind ? QtText::of(rawValue(*kind)) : QString();
    }
    return {};
}

void LinkedInPageView::pickerSetKind(const QString& kind) {
    const auto parsed = businessKindFromRaw(ss(kind));
    if (!parsed || !model_ || !model_->typePicker() || !hasOrbit()) return;
    const std::string person = model_->typePicker()->person;
    // The person id is part of the act key, and a false result leaves the picker unannounced, as
    // in pickerRing. The picker stays open after a kind is set; closing it is left to another
    // call.
    if (!model_->orbitModel()->actOnPlacing({"placing.kind", person},
                                            [&](MacPlacing& state) { state.setKind(person, parsed); }))
        return;
    Q_EMIT typePickerChanged();
}

void LinkedInPageView::pickerSkipKind() {
    if (!model_ || !hasOrbit()) return;
    const MacPlacing& placing = model_->orbitModel()->placing();
    // Skips only if a kind question is pending, and keys the act by the row in that question. If
    // the skip does not go through, the picker stays open; with no question pending it simply
    // closes.
    if (placing.kindAsk() && !model_->orbitModel()->actOnPlacing({"placing.kind", placing.kindAsk()->row},
                                                                 [](MacPlacing& state) { state.skipKind(); }))
        return;
    model_->cancelTypePicker();
}

void LinkedInPageView::cancelTypePicker() {
    if (model_) model_->cancelTypePicker();
}

QString LinkedInPageView::wordNamed(const QString& name) {
    namespace Copy = LinkedInMacCopy;
    // Built on the first call and kept from then on. The values are views that own no text, so an
    // entry added here must point to words that live as long as the program.
    static const std::map<QString, std::string_view> words{
        {"hint", Copy::actionsHint},
        {"hintSpoken", Copy::actionsHintSpoken},
        {"placeNone", Copy::placeNone},
        {"reasonNone", Copy::reasonNone},
        {"knownNone", Copy::knownNone},
        {"lastNone", Copy::lastNone},
        {"phoneNone", Copy::phoneNone},
        {"clear", Copy::clear},
        {"any", Copy::any},
        {"nobody", Copy::nobody},
        {"colIn", Copy::colIn},
        {"uncheckAll", Copy::uncheckAll},
        {"checkAll", Copy::checkAll},
        {"columnDragHelp", Copy::columnDragHelp},
        {"headerSortHelp", Copy::headerSortHelp},
        {"reasonCellHelp", Copy::reasonCellHelp},
        {"placedHelpEither", Copy::placedHelpEither},
        {"none", Copy::none},
        {"close", Copy::close},
        {"actions", Copy::actions},
        {"actionsHelp", Copy::actionsHelp},
        {"openProfileHelp", Copy::openProfileHelp},
        {"autoHelp", Copy::autoHelp},
        {"rowYes", Copy::rowYes},
        {"rowNo", Copy::rowNo},
        {"rowUnsure", Copy::rowUnsure},
        {"rowLink", Copy::rowLink},
        {"helpYes", Copy::helpYes},
        {"helpNo", Copy::helpNo},
        {"helpUnsure", Copy::helpUnsure},
        {"helpLink", Copy::helpLink},
        {"stripTitle", Copy::stripTitle},
        {"updatePhoneContact", Copy::updatePhoneContact},
        {"skipUpdate", Copy::skipUpdate},
        {"clearEsc", Copy::clearEsc},
        {"tag", Copy::tag},
        {"archive", Copy::archive},
        {"reconnectAbout", Copy::reconnectAbout},
        {"barTagNone", Copy::barTagNone},
        {"arrow", Copy::arrow},
        {"addedMark", Copy::addedMark},
        {"otherPrompt", MacEditCopy::otherPrompt},
        {"typePickerRing", Copy::typePickerRing},
        {"ringOrTap", MacPeopleCopy::ringOrTap},
        {"kindDone", MacPeopleCopy::kindDone},
        {"kindSave", BusinessKindAsk::words(BusinessKindAsk::Action::save)},
        {"kindSkip", MacPeopleCopy::kindSkip},
        {"kindTitle", MacPeopleCopy::kindTitle}};
    // A name that is not in the map gives empty text and no error, so a misspelt name in QML shows
    // up as a blank label.
    auto found = words.find(name);
    return found == words.end() ? QString() : QtText::of(found->second);
}

}  // namespace plimsy
