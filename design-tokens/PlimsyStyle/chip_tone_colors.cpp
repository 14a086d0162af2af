/*
 * Turns a tone's raw text into a ChipTone, asks that for its colour tokens and makes them QColors.
 * The text is parsed anew on each call; nothing is kept.
 */
#include "design-tokens/PlimsyStyle/chip_tone_colors.h"

#include <QDebug>

#include "design-tokens/PlimsyStyle/token_colors.h"
#include "design-tokens/chip_tone.h"

namespace plimsy::PlimsyStyle {

namespace {
ChipTone toneNamed(const QString& raw) {
    if (const auto tone = chipToneFromRaw(raw.toStdString())) return ChipTone::of(*tone);
    qWarning() << "unknown chip tone" << raw;
    return ChipTone::of(ChipTone::Case::bordered);
}
}  // namespace

QColor ChipToneColors::foreground(const QString& raw, const QColor& tint) const {
    const ChipTone tone = toneNamed(raw);
    // Only tinted bypasses the tokens: the caller's tint comes back as given, even the invalid
    // QColor() of the default argument.
    return tone.tone == ChipTone::Case::tinted ? tint : colorOf(tone.foreground());
}

QColor ChipToneColors::fill(const QString& raw) const {
    const auto fill = toneNamed(raw).fill();
    // A tone may have no fill; transparent then shows what lies behind the chip.
    return fill ? colorOf(*fill) : QColor(Qt::transparent);
}

QColor ChipToneColors::outline(const QString& raw, const QColor& tint) const {
    const ChipTone tone = toneNamed(raw);
    return tone.tone == ChipTone::Case::tinted ? tint : colorOf(tone.outline());
}

bool ChipToneColors::dashed(const QString& raw) const {
    return toneNamed(raw).isDashed();
}

}  // namespace plimsy::PlimsyStyle
