/*
 * Carries out what the LinkedIn page asks of the desktop: text to the clipboard, links to a
 * browser, and contact cards to the application that handles them. Links meant for Chrome fall
 * back to the default browser whenever Chrome cannot be used. Cards take two steps, a file written
 * into a private folder and a file launched by its type. The only state is the desktop object that
 * opens default links; Chrome is looked up anew each time.
 */
#include "app/linkedin-page/linkedin_live_door.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <exception>

#include <sys/stat.h>
#include <unistd.h>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "people/base/atomic_file.h"
#include "people/desktop/gio_desktop_apps.h"
#include "people/handoff/url.h"

namespace plimsy {

namespace {

// An empty XDG_CONFIG_HOME counts as unset, as the XDG base directory rules ask. With HOME=/home/u
// and no XDG value the result is /home/u/.config.
std::string configHome() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

}  // namespace

LinkedInLiveDoor::LinkedInLiveDoor(std::shared_ptr<DesktopApps> desktop)
    : desktop_(desktop ? std::move(desktop) : std::make_shared<GioDesktopApps>()) {}

void LinkedInLiveDoor::copy(const std::string& text) {
    // On the caller's thread, before any link is opened: the words are there to paste once the
    // browser shows.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(QString::fromStdString(text));
    }
}

bool LinkedInLiveDoor::open(const std::string& url) {
    // Text that does not parse as a Url is answered with false and does not reach the desktop.
    const std::optional<Url> link = Url::parse(url);
    return link && desktop_->openDefault(*link);
}

std::optional<ChromeInstall> LinkedInLiveDoor::findChrome() {
    for (const auto& candidate : ChromeProfiles::candidates) {
        // Null means no such desktop entry is installed. Only its presence matters, so the
        // reference is dropped at once, and the first candidate present wins.
        GDesktopAppInfo* info = g_desktop_app_info_new(candidate.desktopID);
        if (!info) continue;
        g_object_unref(info);
        return ChromeInstall{candidate.desktopID,
                             std::filesystem::path(configHome()) / candidate.configFolder};
    }
    return std::nullopt;
}

bool LinkedInLiveDoor::openInChrome(const std::string& url,
                                    const std::optional<std::string>& profileDirectory) {
    // Stays empty without a profile folder, and then Chrome is not even looked for: the link goes
    // to the default browser.
    std::optional<std::vector<std::string>> arguments;
    if (profileDirectory) arguments = ChromeProfiles::arguments(url, *profileDirectory);
    std::optional<ChromeInstall> chrome = arguments ? findChrome() : std::nullopt;
    if (!arguments || !chrome) return open(url);
    std::string executable;
    if (GDesktopAppInfo* info = g_desktop_app_info_new(chrome->desktopID.c_str())) {
        // The string belongs to info, so it is copied before info is released.
        if (const char* path = g_app_info_get_executable(G_APP_INFO(info))) executable = path;
        g_object_unref(info);
    }
    QStringList list;
    for (const auto& argument : *arguments) list << QString::fromStdString(argument);
    // Started, not waited for: whether Chrome started is the answer; else the default browser's.
    if (!executable.empty() && QProcess::startDetached(QString::fromStdString(executable), list)) return true;
    return open(url);
}

bool LinkedInLiveDoor::openInContacts(const std::filesystem::path& file) {
    GAppInfo* app = g_app_info_get_default_for_type("text/vcard", FALSE);
    // Some desktops register the contacts application only under the older type name, so it is the
    // second try.
    if (!app) app = g_app_info_get_default_for_type("text/x-vcard", FALSE);
    if (!app) return false;
    GFile* gfile = g_file_new_for_path(file.c_str());
    GList* files = g_list_append(nullptr, gfile);
    const bool launched = g_app_info_launch(app, files, nullptr, nullptr);
    // Frees the list's links but not the file in it, which is why gfile is released on its own.
    g_list_free(files);
    g_object_unref(gfile);
    g_object_unref(app);
    return launched;
}

std::filesystem::path LinkedInLiveDoor::contactsFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return std::filesystem::path(cache.toStdString()) / "plimsy" / "AddToContacts";
}

std::optional<std::filesystem::path> LinkedInLiveDoor::writeCard(const std::filesystem::path& folder,
                                                                 const std::string& fileName,
                                                                 const std::string& vCard) {
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    // Made with 0700 from the start, so a new folder is at no moment open wider. The error ignored
    // above shows up here, as mkdir fails without its parent. A folder that already exists goes on
    // to the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat info {};
    // lstat looks at the link itself, so a link to a directory is refused here, where stat would
    // have followed it.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return std::nullopt;
    // An older folder of this user with, say, 0755 is narrowed to 0700 before the card is written.
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return std::nullopt;
    const std::filesystem::path file = folder / fileName;
    try {
        writeFileAtomically(file, vCard);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return file;
}

}  // namespace plimsy
