// Small conversions the daily pages' models share: words and optional words as QML text.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::DailyText {

inline QString of(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}
inline QString of(const std::string& value) { return of(std::string_view(value)); }
inline QString of(const char* value) { return of(std::string_view(value)); }
inline QString of(const std::optional<std::string>& value) { return value ? of(*value) : QString(); }

}  // namespace plimsy::DailyText
