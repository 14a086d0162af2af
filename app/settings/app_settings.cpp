#include "app/settings/app_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringDecoder>

#include <charconv>
#include <string_view>
#include <system_error>

namespace plimsy {

namespace {

// Whether `bytes` reads as a settings file: UTF-8 text of section heads, "key=value" lines,
// comments and blank lines. QSettings passes over lines it cannot parse and reads bytes that are
// no text as no keys, so a damaged file would read as defaults and be written over at the next
// change.
bool readsAsSettings(const QByteArray& bytes) {
    if (bytes.contains('\0')) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) return false;
    bool continued = false;  // the line before ended in "\\": this one goes on its value
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        const bool wasContinued = continued;
        continued = trimmed.endsWith(u'\\');
        if (wasContinued || trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) continue;
        if (!trimmed.contains(u'=')) return false;
    }
    return true;
}

enum class FileRead { absent, read, refused, damaged };

FileRead readSettingsFile(const QString& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(name.toStdString(), error);
    if (!fs::exists(fs::symlink_status(name.toStdString(), error))) return FileRead::absent;
    if (!fs::is_regular_file(status)) return FileRead::refused;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return FileRead::refused;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return FileRead::refused;
    return readsAsSettings(bytes) ? FileRead::read : FileRead::damaged;
}

// Keeps the file under "plimsy.conf.unreadable-2027-01-02T11-20-00Z" ("-2" and on within one
// second), copied when `copyFirst` says so and else moved, or the other way when that fails; the
// name kept, or nothing when it could be kept neither way (the file then as it was).
std::optional<std::string> keepAside(const QString& name, const SettingsFileAside& aside, bool copyFirst) {
    namespace fs = std::filesystem;
    QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) + u'Z';
    const fs::path unreadable = name.toStdString();
    const auto keptAs = [&](bool copy) -> std::optional<std::string> {
        std::error_code error;
        for (int attempt = 1; attempt <= 100; ++attempt) {
            std::string kept = unreadable.filename().string() + ".unreadable-" + stamp.toStdString();
            if (attempt > 1) kept += "-" + std::to_string(attempt);
            const fs::path target = unreadable.parent_path() / kept;
            if (fs::exists(fs::symlink_status(target, error))) continue;
            (copy ? aside.copy : aside.move)(unreadable, target, error);
            if (!error) return kept;
            // A copy cut short leaves part of the file: only a whole one counts as kept.
            std::error_code ignored;
            if (copy) fs::remove(target, ignored);
            return std::nullopt;
        }
        return std::nullopt;
    };
    if (auto kept = keptAs(copyFirst)) return kept;
    return keptAs(!copyFirst);
}

class QSettingsBackend : public SettingsBackend {
public:
    // A refused file (not readable, or no file) is moved aside and a new one started; a damaged
    // one is copied aside before QSettings, which reads what it can of it, writes it over. Each
    // is kept the other way when its own fails. When it can be kept neither way, nothing is read
    // from it or written over it: this run's values stay in memory, and leftInPlace() names it.
    explicit QSettingsBackend(const SettingsFileAside& aside) {
        const QString name = open()->fileName();
        const FileRead read = readSettingsFile(name);
        if (read == FileRead::refused || read == FileRead::damaged) {
            setAside_ = keepAside(name, aside, read == FileRead::damaged);
            if (!setAside_) {
                leaveInPlace(name);
                return;
            }
        }
        settings_ = open();
        if (setAside_ || read == FileRead::absent) return;
        // What QSettings itself could not parse, once every section is read.
        settings_->allKeys();
        if (settings_->status() != QSettings::FormatError) return;
        setAside_ = keepAside(name, aside, true);
        if (!setAside_) {
            settings_.reset();
            leaveInPlace(name);
        }
    }

    std::optional<QVariant> value(const QString& key) const override {
        std::lock_guard guard(lock_);
        if (memoryOnly_) return memory_.value(key);
        if (!settings_->contains(key)) return std::nullopt;
        return settings_->value(key);
    }
    void setValue(const QString& key, const QVariant& value) override {
        std::lock_guard guard(lock_);
        if (memoryOnly_) return memory_.setValue(key, value);
        settings_->setValue(key, value);
    }
    void remove(const QString& key) override {
        std::lock_guard guard(lock_);
        if (memoryOnly_) return memory_.remove(key);
        settings_->remove(key);
    }
    std::optional<std::string> setAside() const override { return setAside_; }
    std::optional<std::filesystem::path> leftInPlace() const override { return leftInPlace_; }

private:
    void leaveInPlace(const QString& name) {
        memoryOnly_ = true;
        leftInPlace_ = name.toStdString();
    }
    static std::unique_ptr<QSettings> open() {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           AppSettings::organisation, AppSettings::application);
    }

    mutable std::mutex lock_;
    std::unique_ptr<QSettings> settings_;  // guarded by lock_; none while memoryOnly_
    MemorySettingsBackend memory_;
    bool memoryOnly_ = false;
    std::optional<std::string> setAside_;
    std::optional<std::filesystem::path> leftInPlace_;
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

SettingsFileAside SettingsFileAside::onDisk() {
    return {[](const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
                std::filesystem::rename(from, to, error);
            },
            [](const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
                std::filesystem::copy_file(from, to, error);
            }};
}

std::shared_ptr<AppSettings> AppSettings::standard(const QStringList& arguments,
                                                   const SettingsFileAside& aside) {
    return std::make_shared<AppSettings>(std::make_shared<QSettingsBackend>(aside), arguments);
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
