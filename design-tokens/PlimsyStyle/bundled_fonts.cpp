/*
 * Registers three font files from the application's resources and caches the outcome, so a failed
 * load is remembered and not retried in this process.
 */
#include "design-tokens/PlimsyStyle/bundled_fonts.h"

#include <QFontDatabase>
#include <QtGlobal>

namespace plimsy::PlimsyStyle {

bool loadBundledFonts() {
    static const bool loaded = [] {
        bool all = true;
        for (const char* file : {":/plimsy/fonts/NotoSans-Regular.ttf", ":/plimsy/fonts/NotoSans-Bold.ttf",
                                 ":/plimsy/fonts/NotoSerif-Regular.ttf"}) {
            // A negative id means the load failed; the loop carries on, so one bad file still
            // leaves the others usable.
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
                qWarning("could not load the bundled font %s", file);
                all = false;
            }
        }
        return all;
    }();
    return loaded;
}

QString sansFamily() {
    return QStringLiteral("Noto Sans");
}
QString serifFamily() {
    return QStringLiteral("Noto Serif");
}

}  // namespace plimsy::PlimsyStyle
