/*
 * Turns a row's offered changes into the maps the screens draw, and hands the model the user's
 * answer. Drawing and answering both get the offers from one helper, so they follow the same rule,
 * and the ticks are held by the model under each field's raw word.
 */
#include "app/linkedin-page/linkedin_strip_fields.h"

#include <QVariantMap>

#include "app/core/qt_text.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "signals/linkedin-page/linkedin_round_words.h"

namespace plimsy {

namespace {

std::vector<LinkedInMacUpdateField> offered(const LinkedInMacModel& model, const LinkedInListRow& row) {
    const auto person = model.phoneRow(row.record);
    return LinkedInMacUpdate::fields(row.row(), person ? person->company : std::string());
}

}  // namespace

QVariantList LinkedInStrip::fields(const LinkedInMacModel& model, const LinkedInListRow& row) {
    QVariantList out;
    for (const auto& field : offered(model, row)) {
        const LinkedInFieldLineText text = LinkedInFieldLineText::of(field);
        const std::string word(rawValue(field.field));
        // The word is also the key looked up in the model's ticks, so the two must keep the same
        // spelling. An old value equal to the blank text gets hasOld true but struck false.
        out.append(QVariantMap{{"word", QtText::of(word)},
                               {"name", QtText::of(text.name)},
                               {"hasOld", text.old.has_value()},
                               {"old", QtText::of(text.old.value_or(std::string()))},
                               {"struck", text.old && *text.old != LinkedInMacCopy::blank},
                               {"newValue", QtText::of(text.newValue)},
                               {"kept", QtText::of(text.kept.value_or(std::string()))},
                               {"ticked", model.stripTicked().count(word) > 0}});
    }
    return out;
}

void LinkedInStrip::answer(LinkedInMacModel& model, const LinkedInListRow& row, bool send) {
    const LinkedInListRow kept = row;  // the update may replace the list the row lives in
    // A skip still passes the full list of offers, with an empty set of ticks.
    model.update(kept, offered(model, kept), send ? model.stripTicked() : std::set<std::string>{});
}

}  // namespace plimsy
