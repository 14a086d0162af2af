// The update strip of a newly confirmed connection, as both the LinkedIn table and the person
// card draw and answer it: the offered changes with their ticks, and the answer that sends the
// ticked ones or skips them.
#pragma once

#include <QVariantList>

namespace plimsy {

class LinkedInMacModel;
struct LinkedInListRow;

namespace LinkedInStrip {

// One map per offered change, in order: word, name, hasOld, old, struck, newValue, kept and
// ticked, worked out from the row and its current phone person.
QVariantList fields(const LinkedInMacModel& model, const LinkedInListRow& row);
// Sends the ticked changes of the row's strip, or none (a skip); either closes the strip.
void answer(LinkedInMacModel& model, const LinkedInListRow& row, bool send);

}  // namespace LinkedInStrip

}  // namespace plimsy
