// How soon the window draws what changed.
#pragma once

namespace plimsy {

// Qt draws a window's next frame a few milliseconds after it is asked for (5 by default), to
// gather the window system's events meanwhile. A click whose result is ready at once is drawn
// that much later: on the People grid, a ring click's frame came 9.5 ms after the press where it
// could come in 5.4. This asks for 1 ms, which still takes a press and its release, or a burst
// of changes, into one frame, unless the user's environment names its own. Call before the
// application object is made.
void drawSoonAfterChanges();

}  // namespace plimsy
