// The window's renderer: the software one where the machine has no graphics device, what the
// setting asks for, and the Qt environment left to Qt.
#include <gtest/gtest.h>

#include "app/PlimsyWindow/scene_graph_choice.h"
#include "app/settings/app_settings.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

namespace scene_graph_choice_test {

TEST(SceneGraphChoice, SoftwareWithoutAGraphicsDeviceUnlessAskedOrTheEnvironmentChose) {
    // Device folders as /dev has them: none, only a display node (a GPU without its render node,
    // or a display-only device), a render node, NVIDIA's control device.
    plimsy::testing::ScratchDir none, displayOnly, render, nvidia;
    plimsy::testing::writeText(displayOnly / "dri/card0", "");
    plimsy::testing::writeText(render / "dri/card0", "");
    plimsy::testing::writeText(render / "dri/renderD128", "");
    plimsy::testing::writeText(nvidia / "nvidiactl", "");
    struct Case {
        const char* what;
        const std::filesystem::path& devices;
        const char* setting;  // nullptr: not set
        bool environmentChose;
        SceneGraph expected;
    };
    const Case cases[] = {
        {"no device", none.path(), nullptr, false, SceneGraph::software},
        {"a display node only", displayOnly.path(), nullptr, false, SceneGraph::software},
        {"a render node", render.path(), nullptr, false, SceneGraph::qtChoice},
        {"NVIDIA's device", nvidia.path(), nullptr, false, SceneGraph::qtChoice},
        {"a folder that is not there", none / "missing", nullptr, false, SceneGraph::software},
        {"the GPU asked for without a device", none.path(), "gpu", false, SceneGraph::qtChoice},
        {"software asked for with a device", render.path(), "software", false, SceneGraph::software},
        {"an unknown value", render.path(), "vulkan", false, SceneGraph::qtChoice},
        {"an unknown value without a device", none.path(), "vulkan", false, SceneGraph::software},
        {"the environment chose, no device", none.path(), nullptr, true, SceneGraph::qtChoice},
        {"the environment chose over the setting", render.path(), "software", true, SceneGraph::qtChoice},
    };
    for (const Case& c : cases) {
        QStringList arguments{"plimsy"};
        if (c.setting) arguments << "-PlimsyMacRenderer" << c.setting;
        const AppSettings settings(std::make_shared<MemorySettingsBackend>(), arguments);
        EXPECT_EQ(chooseSceneGraph(settings, c.devices, c.environmentChose), c.expected) << c.what;
    }
}

}  // namespace scene_graph_choice_test
