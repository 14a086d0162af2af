/*
 * Posts the suspend or resume notice to the default notification center, one post for each call.
 */
#include "people/repository/orbit_lifecycle.h"

#include "people/base/notification_center.h"

namespace plimsy::OrbitLifecycle {

void suspendStore() {
    NotificationCenter::defaultCenter().post(suspend);
}

void resumeStore() {
    NotificationCenter::defaultCenter().post(resume);
}

}  // namespace plimsy::OrbitLifecycle
