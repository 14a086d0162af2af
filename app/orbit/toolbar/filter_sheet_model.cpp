/*
 * Turns one filter field into check-list rows and carries the ticks back to the page. Reads go
 * through workingDraft(), which answers from the applied filter until the first edit stores a
 * draft. allChoices() builds the rows from fixed cases or from the page's options, and choices()
 * then marks the ticked ones and applies the search. The properties share the one changed()
 * signal, so an edit, a new page or a change of the page's filter refreshes them together.
 */
#include "app/orbit/toolbar/filter_sheet_model.h"

#include <QVariantMap>

#include <algorithm>

#include "people/linkedin/linkedin_presence.h"
#include "people/model/placement.h"
#include "signals/grid/mac_added.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/grid/mac_tags_copy.h"

namespace plimsy {

namespace {

std::optional<MacFilterField> fieldFromRaw(const QString& raw) {
    for (MacFilterField field : MacFilterFields::allCases) {
        if (raw == QString::fromUtf8(MacFilterFields::rawValue(field))) return field;
    }
    return std::nullopt;
}

// These fields draw their rows from the page's options; the others have fixed cases. The search
// and the more-in-search hint depend on this split.
bool isListField(MacFilterField field) {
    return field == MacFilterField::company || field == MacFilterField::city || field == MacFilterField::tag;
}

}  // namespace

FilterSheetModel::FilterSheetModel(QObject* parent) : QObject(parent) {}

void FilterSheetModel::setPage(MacOrbitModel* page) {
    if (page == page_) return;
    if (page_) disconnect(page_, nullptr, this, nullptr);
    page_ = page;
    if (page_) connect(page_, &MacOrbitModel::filterChanged, this, &FilterSheetModel::changed);
    Q_EMIT changed();
}

QString FilterSheetModel::field() const {
    return QString::fromUtf8(MacFilterFields::rawValue(field_));
}

void FilterSheetModel::setField(const QString& field) {
    const auto found = fieldFromRaw(field);
    if (!found || *found == field_) return;
    field_ = *found;
    // A draft is made for one field, so its unapplied ticks can't carry over to the next. Setting
    // the same field again returns above and keeps them.
    draft_.reset();
    Q_EMIT changed();
}

void FilterSheetModel::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    Q_EMIT changed();
}

MacFilterDraft FilterSheetModel::workingDraft() const {
    if (draft_) return *draft_;
    // page_ is a QPointer, so a page since destroyed also counts as null here and gives a default
    // filter.
    return MacFilterDraft(field_, page_ ? page_->filter() : MacGridFilter{});
}

std::vector<FilterSheetModel::Choice> FilterSheetModel::listChoices(
    MacFilterField field, const std::vector<MacGridOptions::Value>& options,
    const std::set<std::string>& ticked) {
    std::vector<Choice> extras;
    for (const std::string& value : ticked) {
        // Each applied value gets a draft with it alone ticked, and the options are tried against
        // that draft, so coverage follows the same isTicked() rule that marks rows. With city Oslo
        // applied and no option covering it, Oslo gets a row of its own and can still be unticked.
        MacFilterDraft only(field, MacGridFilter{});
        only.toggle(value);
        const bool covers =
            std::ranges::any_of(options, [&](const auto& option) { return only.isTicked(option.name); });
        if (!covers) extras.push_back({value, value});
    }
    // Sorted before the options are appended, so those keep the order the page gave them.
    std::ranges::sort(extras, {}, &Choice::id);
    for (const MacGridOptions::Value& option : options) {
        extras.push_back({option.name, MacTagsCopy::option(option.name, option.people)});
    }
    return extras;
}

// Each id is the text choices() hands to isTicked() and toggle() takes back, so it must stay in
// the form MacFilterDraft expects for that field.
std::vector<FilterSheetModel::Choice> FilterSheetModel::allChoices() const {
    std::vector<Choice> choices;
    switch (field_) {
        case MacFilterField::type:
            for (Layer layer : MacOrbitGrid::typeOrder) {
                choices.push_back({std::string(rawValue(layer)), std::string(plimsy::name(layer))});
            }
            break;
        case MacFilterField::ring:
            for (Ring ring : allRings)
                choices.push_back({std::string(rawValue(ring)), std::string(filterName(ring))});
            break;
        case MacFilterField::quiet:
            for (MacQuietSince span : MacQuietSinceRules::allCases) {
                choices.push_back({std::to_string(MacQuietSinceRules::rawValue(span)),
                                   std::string(MacTagsCopy::quiet(span))});
            }
            break;
        case MacFilterField::added:
            for (MacAddedWithin period : MacAddedWithinRules::allCases) {
                choices.push_back(
                    {std::to_string(MacAddedWithinRules::rawValue(period)), MacAddedCopy::choice(period)});
            }
            break;
        case MacFilterField::linkedIn:
            choices.push_back({"has", std::string(LinkedInFilterWords::has)});
            choices.push_back({"none", std::string(LinkedInFilterWords::none)});
            break;
        case MacFilterField::tag:
        case MacFilterField::city:
        case MacFilterField::company: {
            if (!page_) break;
            const MacGridOptions& options = page_->options();
            const MacGridFilter& filter = page_->filter();
            if (field_ == MacFilterField::tag) choices = listChoices(field_, options.tags, filter.tags);
            if (field_ == MacFilterField::city) choices = listChoices(field_, options.cities, filter.cities);
            if (field_ == MacFilterField::company)
                choices = listChoices(field_, options.companies, filter.companies);
            break;
        }
    }
    return choices;
}

QString FilterSheetModel::title() const {
    return QString::fromUtf8(MacGridCopy::sheetTitle(field_)).toUpper();
}

QString FilterSheetModel::allTitle() const {
    if (field_ == MacFilterField::linkedIn) return QString::fromUtf8(LinkedInFilterWords::anyRow);
    if (field_ == MacFilterField::added) return QString::fromUtf8(MacAddedCopy::anyTime);
    return QString::fromUtf8(MacGridCopy::all);
}

bool FilterSheetModel::searches() const {
    return isListField(field_);
}

QVariantList FilterSheetModel::choices() const {
    const MacFilterDraft draft = workingDraft();
    const std::string folded = MacPersonRow::fold(query_.trimmed().toStdString());
    QVariantList rows;
    for (const Choice& choice : allChoices()) {
        const bool ticked = draft.isTicked(choice.id);
        // A ticked row stays whatever the search, so it remains in reach. The match is a substring
        // of the folded id, not the label: a folded query of lon finds ids folding to london and
        // to barcelona.
        if (!folded.empty() && !ticked && MacPersonRow::fold(choice.id).find(folded) == std::string::npos)
            continue;
        QVariantMap row;
        row["id"] = QString::fromStdString(choice.id);
        row["label"] = QString::fromStdString(choice.label);
        row["ticked"] = ticked;
        rows.push_back(row);
    }
    return rows;
}

bool FilterSheetModel::moreInSearch() const {
    return isListField(field_) && query_.isEmpty() && allChoices().size() >= MacGridOptions::cap;
}

QString FilterSheetModel::footnote() const {
    if (field_ == MacFilterField::quiet) return QString::fromUtf8(MacGridCopy::quietOne);
    if (field_ == MacFilterField::added) return QString::fromUtf8(MacAddedCopy::footnote);
    return {};
}

void FilterSheetModel::toggle(const QString& id) {
    // The first edit copies the applied filter into draft_. From then on a filter change on the
    // page no longer shows in the sheet until the draft is dropped.
    MacFilterDraft draft = workingDraft();
    draft.toggle(id.toStdString());
    draft_ = draft;
    Q_EMIT changed();
}

void FilterSheetModel::tickAll() {
    MacFilterDraft draft = workingDraft();
    draft.all();
    draft_ = draft;
    Q_EMIT changed();
}

void FilterSheetModel::apply() {
    if (!page_) return;
    // Taken before reset(), which drops the stored draft. The reset comes before setFilter(), so
    // when the page's filterChanged arrives the sheet already reads from the applied filter. The
    // draft is applied over the page's filter as it is now, not as it was when the draft began.
    const MacFilterDraft draft = workingDraft();
    reset();
    page_->setFilter(draft.applied(page_->filter()));
}

void FilterSheetModel::reset() {
    draft_.reset();
    query_.clear();
    Q_EMIT changed();
}

}  // namespace plimsy
