// What the LinkedIn page has open over its table.
#include "app/linkedin-page/linkedin_open_sheets.h"

#include "app/linkedin-page/linkedin_field.h"

namespace plimsy {

// Setters for what is open over the table, each handing its field, the new value and that field's
// own notice to storeField. They don't touch one another: opening one sheet closes no other, so a
// caller that wants that sets both. An empty optional closes a sheet that is held as one.
void LinkedInOpenSheets::setCard(std::optional<std::string> value) {
    storeField(card_, std::move(value), notices_.cardChanged);
}

void LinkedInOpenSheets::setLinking(std::optional<LinkedInListRow> value) {
    storeField(linking_, std::move(value), notices_.linkingChanged);
}

void LinkedInOpenSheets::setReasonTarget(LinkedInReasonTarget value) {
    storeField(reasonTarget_, std::move(value), notices_.reasonTargetChanged);
}

// Kept apart from the target: setting the rows doesn't show the sheet, and hiding it leaves the
// rows in place.
void LinkedInOpenSheets::setReasonShown(bool value) {
    storeField(reasonShown_, value, notices_.reasonShownChanged);
}

void LinkedInOpenSheets::setLegendShown(bool value) {
    storeField(legendShown_, value, notices_.legendShownChanged);
}

// The target compares as a whole, so the same row with another requestOnly counts as a change.
void LinkedInOpenSheets::setReachOut(std::optional<ReachOutTarget> value) {
    storeField(reachOut_, std::move(value), notices_.reachOutChanged);
}

void LinkedInOpenSheets::setPersonSheet(std::optional<LinkedInListRow> value) {
    storeField(personSheet_, std::move(value), notices_.personSheetChanged);
}

void LinkedInOpenSheets::setLinkedInPlacing(std::optional<std::string> value) {
    storeField(linkedInPlacing_, std::move(value), notices_.linkedInPlacingChanged);
}

void LinkedInOpenSheets::setTypePicker(std::optional<TypePickTarget> value) {
    storeField(typePicker_, std::move(value), notices_.typePickerChanged);
}

}  // namespace plimsy
