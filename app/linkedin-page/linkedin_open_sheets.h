// What the LinkedIn page has open over its table: the person card, the person sheet, the link
// sheet, the reason sheet, the legend, the reach-out sheet, the placer and the Type picker, each
// with the row or person it is open for. Plain fields; each notifies only when its value really
// changes. Used on the window's thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "signals/linkedin-page/linkedin_list.h"
#include "signals/linkedin-page/linkedin_match_round.h"

namespace plimsy {

class LinkedInOpenSheets {
public:
    struct ReachOutTarget {
        LinkedInListRow row;
        bool requestOnly = false;
        bool operator==(const ReachOutTarget&) const = default;
    };
    struct TypePickTarget {
        std::string row;     // profile address
        std::string person;  // phone person id
        bool placing = false;
        bool operator==(const TypePickTarget&) const = default;
    };
    // Told after each field really changed.
    struct Notices {
        std::function<void()> cardChanged;
        std::function<void()> linkingChanged;
        std::function<void()> reasonTargetChanged;
        std::function<void()> legendShownChanged;
        std::function<void()> reachOutChanged;
        std::function<void()> personSheetChanged;
        std::function<void()> linkedInPlacingChanged;
        std::function<void()> reasonShownChanged;
        std::function<void()> typePickerChanged;
    };

    explicit LinkedInOpenSheets(Notices notices) : notices_(std::move(notices)) {}

    // The person card open: the phone person's id.
    const std::optional<std::string>& card() const { return card_; }
    void setCard(std::optional<std::string> value);
    // The row the link sheet links to a contact.
    const std::optional<LinkedInListRow>& linking() const { return linking_; }
    void setLinking(std::optional<LinkedInListRow> value);
    // The rows the reason sheet sets a reason for, and whether it is shown.
    const LinkedInReasonTarget& reasonTarget() const { return reasonTarget_; }
    void setReasonTarget(LinkedInReasonTarget value);
    bool reasonShown() const { return reasonShown_; }
    void setReasonShown(bool value);
    bool legendShown() const { return legendShown_; }
    void setLegendShown(bool value);
    const std::optional<ReachOutTarget>& reachOut() const { return reachOut_; }
    void setReachOut(std::optional<ReachOutTarget> value);
    // The row the person sheet shows: one with no person on this computer.
    const std::optional<LinkedInListRow>& personSheet() const { return personSheet_; }
    void setPersonSheet(std::optional<LinkedInListRow> value);
    // The row the placer places, for a connection not in the phone.
    const std::optional<std::string>& linkedInPlacing() const { return linkedInPlacing_; }
    void setLinkedInPlacing(std::optional<std::string> value);
    const std::optional<TypePickTarget>& typePicker() const { return typePicker_; }
    void setTypePicker(std::optional<TypePickTarget> value);

private:
    Notices notices_;
    std::optional<std::string> card_;
    std::optional<LinkedInListRow> linking_;
    LinkedInReasonTarget reasonTarget_;
    bool reasonShown_ = false;
    bool legendShown_ = false;
    std::optional<ReachOutTarget> reachOut_;
    std::optional<LinkedInListRow> personSheet_;
    std::optional<std::string> linkedInPlacing_;
    std::optional<TypePickTarget> typePicker_;
};

}  // namespace plimsy
