// Words from the Qt-free code (UTF-8 std::string and std::string_view) as QString, for the models
// and views.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::QtText {

inline QString of(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}
inline QString of(const std::string& value) {
    return of(std::string_view(value));
}
inline QString of(const char* value) {
    return of(std::string_view(value));
}
inline QString of(const std::optional<std::string>& value) {
    return value ? of(*value) : QString();
}

}  // namespace plimsy::QtText
