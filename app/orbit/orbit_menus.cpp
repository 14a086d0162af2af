#include "app/orbit/orbit_menus.h"

namespace plimsy {

OrbitMenus& OrbitMenus::shared() {
    static OrbitMenus menus;
    return menus;
}

const MacGridOptions& OrbitMenus::options(const std::vector<MacPersonRow>& rows, const std::string& token) {
    if (builds_ == 0 || token != token_) {
        options_ = MacOrbitGrid::options(rows);
        token_ = token;
        ++builds_;
    }
    return options_;
}

}  // namespace plimsy
