/*
 * Passes the switch's stamp between its string-keyed interface and the settings layer, as bytes on
 * the way in and as text on the way out.
 */
#include "app/settings/linkedin_switch_settings.h"
#include "app/core/qt_text.h"

#include <QByteArray>
#include <QString>

#include "app/settings/app_settings.h"

namespace plimsy {

std::optional<std::string> AppLinkedInSwitchSettings::value(std::string_view key) {
    const auto stored = settings_->value(QtText::of(key));
    if (!stored) return std::nullopt;
    const QByteArray bytes = stored->toByteArray();
    // The length is given explicitly, so a zero byte inside the value does not cut it short.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void AppLinkedInSwitchSettings::setValue(std::string_view key, const std::string& value) {
    settings_->set(QtText::of(key), QByteArray(value.data(), static_cast<qsizetype>(value.size())));
}

}  // namespace plimsy
