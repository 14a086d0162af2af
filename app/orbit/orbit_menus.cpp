/*
 * Builds the one OrbitMenus on the first call to shared().
 */
#include "app/orbit/orbit_menus.h"

namespace plimsy {

OrbitMenus& OrbitMenus::shared() {
    static OrbitMenus menus;
    return menus;
}

}  // namespace plimsy
