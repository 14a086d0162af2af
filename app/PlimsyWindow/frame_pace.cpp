#include "app/PlimsyWindow/frame_pace.h"

#include <QtGlobal>

namespace plimsy {

void drawSoonAfterChanges() {
    // Read by Qt once, as the first frame is asked for.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) qputenv("QT_QPA_UPDATE_IDLE_TIME", "1");
}

}  // namespace plimsy
