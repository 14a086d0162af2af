// Fixed colours and sizes of the person marks (LinkedIn, no phone) and of the outside messaging
// services the application hands messages to. Not part of either palette; no Qt.
#pragma once

#include "design-tokens/palette.h"

namespace plimsy::PlimsyStyle {

namespace MarkHex {
inline constexpr plimsy::HexColor linkedInBlue = 0x0A66C2;
inline constexpr plimsy::HexColor linkedInGrey = 0x7A7380;
inline constexpr plimsy::HexColor noPhoneRed = 0xE5484D;
}  // namespace MarkHex

namespace Brand {
inline constexpr plimsy::HexColor messagesGreenHex = 0x34C759;
inline constexpr plimsy::HexColor whatsAppGreenHex = 0x25D366;
inline constexpr plimsy::HexColor whatsAppSlateHex = 0x6B8A9C;
inline constexpr plimsy::HexColor whatsAppSlate2Hex = 0x3D5261;
}  // namespace Brand

// Standard sides of a mark, in points.
namespace LinkedInMarkSize {
inline constexpr double name = 17;     // beside a person's name
inline constexpr double segment = 22;  // inside a segment
}  // namespace LinkedInMarkSize

}  // namespace plimsy::PlimsyStyle
