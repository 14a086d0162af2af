// The bundled font families (Noto Sans and Noto Serif, SIL Open Font License; see
// fonts/COPYING.fonts-noto-core), so text has the same sizes and widths on every machine.
#pragma once

#include <QString>

namespace plimsy::PlimsyStyle {

// Adds the bundled font files to the application's font database, once per process; later calls
// do nothing. Call after the GUI application exists. False when a file could not be loaded, in
// which case text falls back to the desktop's fonts.
bool loadBundledFonts();

// Family names of the bundled sans (the default design; its digits are all of one width) and serif.
QString sansFamily();
QString serifFamily();

}  // namespace plimsy::PlimsyStyle
