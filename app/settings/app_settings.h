// The application's one settings layer: stored values in the user's configuration folder
// (organisation "app.plimsy") under an overlay of launch arguments ("-Key value" pairs), which
// are read first and win for every key. Typed reads follow the platform's user-defaults rules,
// so the logic underneath only ever sees plain values. Safe from any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plimsy {

// Where stored values live: QSettings for the application, memory for tests.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual std::optional<QVariant> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    // The name under which a settings file that could not be read was kept before a new one was
    // started; nothing when the file read or was not there.
    virtual std::optional<std::string> setAside() const { return std::nullopt; }
    // The settings file that could not be read and could not be set aside either: it was left
    // as it was, and nothing of this run is written over it. Nothing when it read, was not
    // there, or was set aside.
    virtual std::optional<std::filesystem::path> leftInPlace() const { return std::nullopt; }
};

// How a settings file that cannot be read is set aside beside itself: `move` renames it, `copy`
// copies it. Each sets `error` as std::filesystem's calls do; the copy makes no file over one
// that is there.
struct SettingsFileAside {
    using Step = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                                    std::error_code& error)>;
    Step move;
    Step copy;
    static SettingsFileAside onDisk();
};

class MemorySettingsBackend : public SettingsBackend {
public:
    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;

private:
    mutable std::mutex lock_;
    std::map<QString, QVariant> values_;  // guarded by lock_
};

class AppSettings {
public:
    static constexpr const char* organisation = "app.plimsy";
    static constexpr const char* application = "plimsy";
    // The argument with which the login entry starts the application.
    static constexpr const char* loginArgument = "--login-item";

    // `arguments` as the process got them, the program first.
    AppSettings(std::shared_ptr<SettingsBackend> stored, const QStringList& arguments);
    // QSettings in the user's configuration folder under the process's arguments. A file there
    // that cannot be read (refused, or not all of it a settings file) is kept aside under its own
    // name and a new one started with what could be read, never read as defaults and written over.
    // A refused file is moved aside, else copied; a damaged one copied (what can be read of it
    // is read on), else moved. One that can be neither is left in place, unwritten.
    static std::shared_ptr<AppSettings> standard(
        const QStringList& arguments, const SettingsFileAside& aside = SettingsFileAside::onDisk());
    // Every "-Key value" pair of the arguments (the program name skipped; a later pair wins;
    // "--" options and a trailing key without a value are not pairs).
    static std::map<QString, QString> launchArguments(const QStringList& arguments);

    // The launch argument, else the stored value; nothing when neither is there.
    std::optional<QVariant> value(const QString& key) const;
    bool contains(const QString& key) const { return value(key).has_value(); }
    // Text: a stored number or flag reads as its text form.
    std::optional<std::string> string(const QString& key) const;
    // As the platform reads a flag: true for a true value or a non-zero number; for text, after
    // leading white space, an optional sign and leading zeros, true when the first character is
    // one of "YyTt" or a digit 1-9. False when absent.
    bool boolean(const QString& key) const;
    // A number, or the leading number of a text ("1.5x" reads 1.5); 0 for other text; nothing
    // when absent. Text is read with a "." for the decimals whatever the user's locale.
    std::optional<double> number(const QString& key) const;
    // Text as a path, a leading "~" standing for the home folder; nothing when absent or empty.
    std::optional<std::filesystem::path> path(const QString& key) const;

    // Stored values; a launch argument for the same key still wins for this run.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // The name the unreadable settings file was kept as at this start (SettingsBackend::setAside).
    std::optional<std::string> setAside() const { return stored_->setAside(); }
    // The unreadable settings file left in place at this start (SettingsBackend::leftInPlace).
    std::optional<std::filesystem::path> leftInPlace() const { return stored_->leftInPlace(); }

    // Started by the login entry.
    bool isLoginLaunch() const { return loginLaunch_; }

    static bool flagFromText(const QString& text);
    static std::filesystem::path expandTilde(const std::string& text);

private:
    std::shared_ptr<SettingsBackend> stored_;
    std::map<QString, QString> arguments_;
    bool loginLaunch_ = false;
};

}  // namespace plimsy
