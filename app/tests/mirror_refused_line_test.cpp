// The sync's problem line, on Setup, while the state folder refuses the mirror's writes: the
// folder and the cause as a refused edit names them, and "kept" only of a change that is kept.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/sync/mac_sync.h"
#include "app/tests/model_fixture.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/test_wait.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace mirror_refused_line_test {

// Both sides of the line: a change whose write the folder refused is kept in memory and said so;
// a phone's push the folder refused keeps nothing, and every edit made after it is refused, so
// the line says nothing is kept, before and after such an edit.
TEST(MirrorRefusedLine, SaysTheCauseAndKeepsOnlyAChangeThatIsKept) {
    enum class First { edit, push };
    struct Case {
        const char* name;
        faults::WriteFault fault;
        First first;
        const char* cause;
        bool kept;
    };
    const std::vector<Case> cases{
        {"an edit on a read-only folder", faults::WriteFault::readOnly, First::edit, "it is read-only", true},
        {"a push on a full disk", faults::WriteFault::diskFull, First::push, "its disk is full", false},
        {"a push on a folder without permission", faults::WriteFault::permissionDenied, First::push,
         "permission to write there was refused", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelFixture fixture;
        auto model = fixture.start();
        auto host = model->sync()->host();
        const SyncSecrets secrets = testsOwnIo([&] { return host->completePairing(fixture.now, 3); });
        settle(*model);
        const auto edit = [&] {
            testsOwnIo([&] {
                IoMutexLock guard(host->lock());
                host->macPlacingEdit(secrets, [](SyncMirror& mirror) {
                    mirror.phoneTakesContext = !mirror.phoneTakesContext;
                    return true;
                });
            });
        };

        faults::WriteFaults refusing(fixture.state(), c.fault);
        if (c.first == First::edit) {
            edit();
        } else {
            testsOwnIo([&] {
                EXPECT_THROW(host->applyPush(SyncPush("e", 1, SyncItems{}, {}, {}), fixture.now),
                             MacMirrorSaveError);
            });
            model->sync()->refresh();
        }
        const std::string expected =
            "Plimsy for Mac can't save your changes. The folder " + fixture.state().string() +
            " can't be written (" + c.cause + ")." +
            (c.kept ? " The change is kept and saved as soon as it can be, but it is lost if Plimsy for Mac "
                      "quits before then."
                    : "");
        EXPECT_TRUE(waitUntil([&] {
            return model->sync()->problem().value_or("").toStdString() == expected;
        })) << "said: "
            << model->sync()->problem().value_or("(nothing)").toStdString();
        if (!c.kept) {
            EXPECT_THROW(edit(), MacMirrorSaveError) << "an edit went through the refusing folder";
            model->sync()->refresh();
            model->waitForWorker();
            settle(*model);
            EXPECT_EQ(model->sync()->problem().value_or("").toStdString(), expected);
        }
        refusing.lift();
        settle(*model);
    }
}

}  // namespace mirror_refused_line_test
}  // namespace plimsy::testing
