// When a second press is the hand's double click rather than a choice made again, and the clock
// presses are timed by: the one test of time the window's press gate
// (app/PlimsyWindow/press_gate.h) and the LinkedIn round's own keys
// (app/linkedinviews/linkedin_key_readers.h) both hold presses by.
//
// A press is timed by the application's own clock as it is delivered, never by its event's
// timestamp: an event may carry none (while a screen reader listens, Qt's accessibility bridge
// hands every key on stamped 0), and a stamp of 0 against 0 would make every later press look
// like the first one's double.
#pragma once

#include <QtGlobal>

#include <functional>

namespace plimsy {

// Milliseconds on the application's own clock (a monotonic clock started with the first read).
quint64 pressClockMs();

// For tests that place presses in time: the clock presses are timed by from now on; an empty
// function gives the application's own clock back. The clock set before, to set back.
std::function<quint64()> setPressClockForTests(std::function<quint64()> clock);

// Whether a press at `laterMs` falls within the desktop's double-click interval of one at
// `earlierMs` (both on the press clock); a later press timed earlier does not.
bool withinDoubleClick(quint64 earlierMs, quint64 laterMs);

}  // namespace plimsy
