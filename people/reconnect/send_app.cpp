/*
 * Gives a send app its raw text and passes JSON in both directions through one enumeration coding
 * over allSendApps.
 */
#include "people/reconnect/send_app.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(SendApp app) {
    return app == SendApp::whatsApp ? "whatsApp" : "messages";
}

void to_json(nlohmann::json& json, SendApp app) {
    recordform::enumeration<allSendApps>.write(json, app);
}

void from_json(const nlohmann::json& json, SendApp& app) {
    app = recordform::enumeration<allSendApps>.read(json);
}

}  // namespace plimsy
