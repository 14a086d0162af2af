// The app a message to a person goes out through.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

enum class SendApp { messages, whatsApp };
inline constexpr std::array<SendApp, 2> allSendApps{SendApp::messages, SendApp::whatsApp};

// "messages", "whatsApp".
std::string_view rawValue(SendApp app);

// JSON: the raw value; any other text fails.
void to_json(nlohmann::json& json, SendApp app);
void from_json(const nlohmann::json& json, SendApp& app);

}  // namespace plimsy
