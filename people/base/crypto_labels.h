// Every fixed label of the system's cryptography, in one place. Stored and exchanged files
// and both paired devices depend on these exact bytes: never change a value once shipped.
#pragma once

#include <string_view>

namespace plimsy::CryptoLabels {

// Head-start pairing salt: PBKDF2 salt prefix before the pairing nonce (37 bytes, ends with "|").
inline constexpr std::string_view headStartKdfDomain = "app.plimsy.headstart.pairing-salt.v1|";
// Head-start file seal: HKDF info of the bundle's AES-GCM key (35 bytes).
inline constexpr std::string_view headStartKeyInfo = "app.plimsy.headstart.bundle-seal.v2";
// Head-start file seal: associated-data prefix; its "|" also separates nonce and fingerprint (29 bytes).
inline constexpr std::string_view headStartAadPrefix = "app.plimsy.headstart.seal.v2|";

}  // namespace plimsy::CryptoLabels
