// Which renderer the window's scene graph draws with: Qt Quick's software renderer where the
// machine has no graphics device, OpenGL where it has one.
#pragma once

#include <filesystem>

namespace plimsy {

class AppSettings;

enum class SceneGraph {
    qtChoice,  // Qt's own: OpenGL through the platform, or what the environment names
    software,  // Qt Quick's software renderer, into the window's own image
};

// The setting "PlimsyMacRenderer" decides when it says "software" or "gpu"; any other value, or
// none, means the software renderer when `devices` (the system's /dev) holds no graphics device:
// no DRI render node (dri/renderD*) and no NVIDIA control device (nvidiactl). Without one, OpenGL
// is Mesa's llvmpipe, which draws on the processor as the software renderer does but keeps a
// shader compiler (LLVM), its compiled shaders and a drawing thread per core resident: about 100 MiB
// more for the same pages. `environmentChose` (QT_QUICK_BACKEND or QSG_RHI_BACKEND set) leaves the
// choice to Qt, which reads those itself; the setting does not override them.
SceneGraph chooseSceneGraph(const AppSettings& settings, const std::filesystem::path& devices,
                            bool environmentChose);

// A DRI render node or an NVIDIA control device under `devices`; false when it cannot be read.
bool hasGraphicsDevice(const std::filesystem::path& devices);

// Tells Qt Quick; call before the first window is made (a later call changes nothing drawn).
void useSceneGraph(SceneGraph sceneGraph);

}  // namespace plimsy
