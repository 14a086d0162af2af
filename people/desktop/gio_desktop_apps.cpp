/*
 * Finds which installed applications handle a link scheme and starts them, by asking GIO about the
 * MIME type built from the scheme. The two queries return desktop entry ids, and launch accepts
 * such an id, so a query result can be passed straight to it. Nothing is kept between calls.
 */
#include "people/desktop/gio_desktop_apps.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace plimsy {

namespace {

std::string mimeType(std::string_view scheme) {
    return "x-scheme-handler/" + std::string(scheme);
}

}  // namespace

std::optional<std::string> GioDesktopApps::defaultFor(std::string_view scheme) {
    GAppInfo* app = g_app_info_get_default_for_type(mimeType(scheme).c_str(), FALSE);
    if (!app) return std::nullopt;
    const char* id = g_app_info_get_id(app);
    std::optional<std::string> found = id ? std::optional<std::string>(id) : std::nullopt;
    // The id belongs to app, so it is copied into found before this release.
    g_object_unref(app);
    return found;
}

std::set<std::string> GioDesktopApps::allFor(std::string_view scheme) {
    std::set<std::string> ids;
    GList* apps = g_app_info_get_all_for_type(mimeType(scheme).c_str());
    for (GList* item = apps; item; item = item->next) {
        // An application without an id is left out, since launch could not name it.
        if (const char* id = g_app_info_get_id(G_APP_INFO(item->data))) ids.insert(id);
    }
    g_list_free_full(apps, g_object_unref);
    return ids;
}

bool GioDesktopApps::launch(const std::string& app, const Url& url) {
    GDesktopAppInfo* info = g_desktop_app_info_new(app.c_str());
    if (!info) return false;
    GList uris{const_cast<char*>(url.absoluteString().c_str()), nullptr, nullptr};
    GError* error = nullptr;
    gboolean started = g_app_info_launch_uris(G_APP_INFO(info), &uris, nullptr, &error);
    // A failure reaches the caller only as false; clearing does nothing when no error was set.
    g_clear_error(&error);
    g_object_unref(info);
    return started;
}

bool GioDesktopApps::openDefault(const Url& url) {
    GError* error = nullptr;
    gboolean opened = g_app_info_launch_default_for_uri(url.absoluteString().c_str(), nullptr, &error);
    g_clear_error(&error);
    return opened;
}

}  // namespace plimsy
