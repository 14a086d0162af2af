#include "app/settings/app_settings.h"

#include <QDir>
#include <QSettings>

#include <charconv>
#include <string_view>

namespace plimsy {

namespace {

class QSettingsBackend : public SettingsBackend {
public:
    QSettingsBackend()
        : settings_(QSettings::NativeFormat, QSettings::UserScope, AppSettings::organisation,
                    AppSettings::application) {}

    std::optional<QVariant> value(const QString& key) const override {
        std::lock_guard guard(lock_);
        if (!settings_.contains(key)) return std::nullopt;
        return settings_.value(key);
    }
    void setValue(const QString& key, const QVariant& value) override {
        std::lock_guard guard(lock_);
        settings_.setValue(key, value);
    }
    void remove(const QString& key) override {
        std::lock_guard guard(lock_);
        settings_.remove(key);
    }

private:
    mutable std::mutex lock_;
    mutable QSettings settings_;  // guarded by lock_
};

// The number at the start of a text, after white space and an optional sign, in the C locale's
// form (digits, ".", exponent, "inf", "nan") whatever the process's locale; 0 when it starts with
// none or with one past a double's range.
double leadingNumber(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && std::string_view(" \t\n\v\f\r").find(*begin) != std::string_view::npos) ++begin;
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return 0;  // "+-1" is no number
    }
    double parsed = 0;
    return std::from_chars(begin, end, parsed).ec == std::errc() ? parsed : 0.0;
}

}  // namespace

std::optional<QVariant> MemorySettingsBackend::value(const QString& key) const {
    std::lock_guard guard(lock_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsBackend::setValue(const QString& key, const QVariant& value) {
    std::lock_guard guard(lock_);
    values_[key] = value;
}

void MemorySettingsBackend::remove(const QString& key) {
    std::lock_guard guard(lock_);
    values_.erase(key);
}

AppSettings::AppSettings(std::shared_ptr<SettingsBackend> stored, const QStringList& arguments)
    : stored_(std::move(stored)), arguments_(launchArguments(arguments)) {
    loginLaunch_ = arguments.mid(1).contains(QString::fromLatin1(loginArgument));
}

std::shared_ptr<AppSettings> AppSettings::standard(const QStringList& arguments) {
    return std::make_shared<AppSettings>(std::make_shared<QSettingsBackend>(), arguments);
}

std::map<QString, QString> AppSettings::launchArguments(const QStringList& arguments) {
    std::map<QString, QString> pairs;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.size() < 2 || !argument.startsWith(u'-') || argument.startsWith(u"--")) continue;
        pairs[argument.mid(1)] = arguments[i + 1];
        ++i;
    }
    return pairs;
}

std::optional<QVariant> AppSettings::value(const QString& key) const {
    if (auto it = arguments_.find(key); it != arguments_.end()) return QVariant(it->second);
    return stored_->value(key);
}

std::optional<std::string> AppSettings::string(const QString& key) const {
    auto stored = value(key);
    if (!stored) return std::nullopt;
    if (stored->typeId() == QMetaType::Bool) return stored->toBool() ? "1" : "0";
    return stored->toString().toStdString();
}

bool AppSettings::flagFromText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    while (i < text.size() && text[i] == u'0') ++i;
    if (i >= text.size()) return false;
    const QChar first = text[i];
    return first == u'Y' || first == u'y' || first == u'T' || first == u't' ||
           (first >= u'1' && first <= u'9');
}

bool AppSettings::boolean(const QString& key) const {
    auto stored = value(key);
    if (!stored) return false;
    switch (stored->typeId()) {
        case QMetaType::Bool:
            return stored->toBool();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return stored->toDouble() != 0;
        default:
            return flagFromText(stored->toString());
    }
}

std::optional<double> AppSettings::number(const QString& key) const {
    auto stored = value(key);
    if (!stored) return std::nullopt;
    if (stored->typeId() == QMetaType::Bool) return stored->toBool() ? 1.0 : 0.0;
    return leadingNumber(stored->toString().toStdString());
}

std::filesystem::path AppSettings::expandTilde(const std::string& text) {
    if (text == "~") return QDir::homePath().toStdString();
    if (text.starts_with("~/")) return std::filesystem::path(QDir::homePath().toStdString()) / text.substr(2);
    return text;
}

std::optional<std::filesystem::path> AppSettings::path(const QString& key) const {
    auto text = string(key);
    if (!text || text->empty()) return std::nullopt;
    return expandTilde(*text);
}

void AppSettings::set(const QString& key, const QVariant& value) {
    stored_->setValue(key, value);
}

void AppSettings::remove(const QString& key) {
    stored_->remove(key);
}

}  // namespace plimsy
