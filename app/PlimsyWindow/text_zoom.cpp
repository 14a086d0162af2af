/*
 * Holds the current zoom step and writes each choice through to the settings. bigger(), smaller()
 * and reset() all end in apply(), which updates the value and the stored key before it signals, so
 * a listener reads the new state.
 */
#include "app/PlimsyWindow/text_zoom.h"

#include "app/settings/app_settings.h"
#include "signals/navigation/mac_text_scale.h"

namespace plimsy {

namespace {
QString scaleKey() {
    return QString::fromLatin1(MacTextScale::defaultsKey.data(), MacTextScale::defaultsKey.size());
}
}  // namespace

TextZoom::TextZoom(std::shared_ptr<AppSettings> settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    // Without a stored key the scale stays 1.0; a stored value that is not a number is snapped
    // from 0 instead.
    if (settings_->contains(scaleKey()))
        scale_ = MacTextScale::snapped(settings_->number(scaleKey()).value_or(0));
}

bool TextZoom::canMakeBigger() const {
    return scale_ < MacTextScale::steps.back();
}
bool TextZoom::canMakeSmaller() const {
    return scale_ > MacTextScale::steps.front();
}
bool TextZoom::isNormal() const {
    return scale_ == MacTextScale::normal;
}

void TextZoom::bigger() {
    apply(MacTextScale::bigger(scale_));
}
void TextZoom::smaller() {
    apply(MacTextScale::smaller(scale_));
}
void TextZoom::reset() {
    apply(MacTextScale::normal);
}

void TextZoom::apply(double scale) {
    // Compared before scale_ is overwritten. The setting is written even when nothing changed;
    // only the signal depends on it.
    const bool changed = scale != scale_;
    scale_ = scale;
    if (scale == MacTextScale::normal)
        settings_->remove(scaleKey());
    else
        settings_->set(scaleKey(), scale);
    if (changed) Q_EMIT scaleChanged();
}

}  // namespace plimsy
