#include "app/settings/linkedin_switch_settings.h"

#include <QByteArray>
#include <QString>

#include "app/settings/app_settings.h"

namespace plimsy {

namespace {
QString keyText(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }
}  // namespace

std::optional<std::string> AppLinkedInSwitchSettings::value(std::string_view key) {
    const auto stored = settings_->value(keyText(key));
    if (!stored) return std::nullopt;
    const QByteArray bytes = stored->toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void AppLinkedInSwitchSettings::setValue(std::string_view key, const std::string& value) {
    settings_->set(keyText(key), QByteArray(value.data(), static_cast<qsizetype>(value.size())));
}

}  // namespace plimsy
