/*
 * Switches opening at login on and off by writing or removing one autostart file, whose presence
 * is the only state, so a check always looks at the disk.
 */
#include "app/sync/open_at_login.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "app/settings/app_settings.h"
#include "people/base/atomic_file.h"

namespace plimsy {

namespace {

// Desktop-entry quoting: the whole argument in double quotes, with ", `, $ and \ escaped.
std::string quotedArgument(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    // The key's value is itself a string with escapes, so each backslash is doubled again.
    std::string value;
    // A $ in the path is \$ after the first pass and \\$ after this one; a single backslash ends
    // up as four.
    for (char c : out) {
        value += c;
        if (c == '\\') value += '\\';
    }
    return value;
}

}  // namespace

OpenAtLogin OpenAtLogin::standard() {
    // The QCoreApplication must exist before this runs, since applicationFilePath() depends on it.
    std::filesystem::path config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    return OpenAtLogin(config / "autostart", QCoreApplication::applicationFilePath().toStdString());
}

bool OpenAtLogin::isOn() const {
    // A lookup that fails, say on a folder that can't be searched, reads as off instead of
    // throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(entry(), ignored);
}

std::string OpenAtLogin::entryText() const {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Plimsy\n"
           "Comment=Keeps Plimsy ready for your iPhone\n"
           "Exec=" +
           quotedArgument(program_.string()) + " " + AppSettings::loginArgument +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

void OpenAtLogin::set(bool on) const {
    if (on) {
        try {
            writeFileAtomically(entry(), entryText());
        } catch (const FileError& error) {
            throw OpenAtLoginError(error.what());
        }
        return;
    }
    // Removing an entry that is already gone sets no error, so switching off twice succeeds.
    std::error_code error;
    std::filesystem::remove(entry(), error);
    if (error) throw OpenAtLoginError(error.message());
}

}  // namespace plimsy
