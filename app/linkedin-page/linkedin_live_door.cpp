#include "app/linkedin-page/linkedin_live_door.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <exception>

#include <sys/stat.h>
#include <unistd.h>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "people/base/atomic_file.h"

namespace plimsy {

namespace {

// Runs `work` on the application's thread after the caller returns.
template <typename Work>
void later(Work work) {
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void openDefault(const std::string& url) {
    later([link = QUrl(QString::fromStdString(url))] { QDesktopServices::openUrl(link); });
}

std::string configHome() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

}  // namespace

void LinkedInLiveDoor::copy(const std::string& text) {
    later([words = QString::fromStdString(text)] {
        if (auto* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(words);
        }
    });
}

void LinkedInLiveDoor::open(const std::string& url) {
    openDefault(url);
}

std::optional<ChromeInstall> LinkedInLiveDoor::findChrome() {
    for (const auto& candidate : ChromeProfiles::candidates) {
        GDesktopAppInfo* info = g_desktop_app_info_new(candidate.desktopID);
        if (!info) continue;
        g_object_unref(info);
        return ChromeInstall{candidate.desktopID,
                             std::filesystem::path(configHome()) / candidate.configFolder};
    }
    return std::nullopt;
}

void LinkedInLiveDoor::openInChrome(const std::string& url,
                                    const std::optional<std::string>& profileDirectory) {
    std::optional<std::vector<std::string>> arguments;
    if (profileDirectory) arguments = ChromeProfiles::arguments(url, *profileDirectory);
    std::optional<ChromeInstall> chrome = arguments ? findChrome() : std::nullopt;
    if (!arguments || !chrome) {
        openDefault(url);
        return;
    }
    std::string executable;
    if (GDesktopAppInfo* info = g_desktop_app_info_new(chrome->desktopID.c_str())) {
        if (const char* path = g_app_info_get_executable(G_APP_INFO(info))) executable = path;
        g_object_unref(info);
    }
    later([executable, arguments = *arguments, url] {
        QStringList list;
        for (const auto& argument : arguments) list << QString::fromStdString(argument);
        if (executable.empty() || !QProcess::startDetached(QString::fromStdString(executable), list))
            QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    });
}

bool LinkedInLiveDoor::openInContacts(const std::filesystem::path& file) {
    GAppInfo* app = g_app_info_get_default_for_type("text/vcard", FALSE);
    if (!app) app = g_app_info_get_default_for_type("text/x-vcard", FALSE);
    if (!app) return false;
    GFile* gfile = g_file_new_for_path(file.c_str());
    GList* files = g_list_append(nullptr, gfile);
    const bool launched = g_app_info_launch(app, files, nullptr, nullptr);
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
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return std::nullopt;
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
