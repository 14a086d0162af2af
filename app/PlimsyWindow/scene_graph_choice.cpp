/*
 * Settles the renderer in order of precedence: the environment, then the setting, then a look at
 * the device folder. useSceneGraph() then applies the result.
 */
#include "app/PlimsyWindow/scene_graph_choice.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include <system_error>

#include "app/settings/app_settings.h"

namespace plimsy {

bool hasGraphicsDevice(const std::filesystem::path& devices) {
    std::error_code error;
    if (std::filesystem::exists(devices / "nvidiactl", error)) return true;
    // A missing or unreadable dri folder sets `error` instead of throwing, and the loop ends with
    // false. A folder holding only "card0" gives false; "renderD128" gives true.
    for (std::filesystem::directory_iterator entry(devices / "dri", error), end; !error && entry != end;
         entry.increment(error))
        if (entry->path().filename().string().starts_with("renderD")) return true;
    return false;
}

SceneGraph chooseSceneGraph(const AppSettings& settings, const std::filesystem::path& devices,
                            bool environmentChose) {
    if (environmentChose) return SceneGraph::qtChoice;
    const auto asked = settings.string(QStringLiteral("PlimsyMacRenderer"));
    if (asked == "software") return SceneGraph::software;
    if (asked == "gpu") return SceneGraph::qtChoice;
    return hasGraphicsDevice(devices) ? SceneGraph::qtChoice : SceneGraph::software;
}

void useSceneGraph(SceneGraph sceneGraph) {
    // Nothing is set for qtChoice, which leaves Qt's own selection in force.
    if (sceneGraph == SceneGraph::software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace plimsy
