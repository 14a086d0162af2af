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

// Wi-Fi pairing key exchange: the suite label, hashed before every code and first item of
// every transcript (37 bytes).
inline constexpr std::string_view syncPakeSuite = "app.plimsy.sync.pake-p256-sha256.v001";
// Wi-Fi pairing: HKDF info of the session key, the suite, "|" and "isk" (41 bytes).
inline constexpr std::string_view syncPakeSessionKeyInfo = "app.plimsy.sync.pake-p256-sha256.v001|isk";
// Wi-Fi pairing: HKDF info of the key that seals the pairing secrets (45 bytes).
inline constexpr std::string_view syncPakeSecretsKeyInfo = "app.plimsy.sync.pake-p256-sha256.v001|secrets";
// Wi-Fi pairing: confirmation-tag prefix, then "phone" or "mac", "|" and the transcript (8 bytes).
inline constexpr std::string_view syncPakeConfirmPrefix = "confirm|";
// Sealed sync channel: HKDF info prefix of a direction key, before the direction label (28 bytes).
inline constexpr std::string_view syncChannelKeyLabel = "app.plimsy.sync.channel.v01|";
// Sealed sync channel: direction label of what the phone sends to the Mac (9 bytes).
inline constexpr std::string_view syncPhoneToMac = "phone>mac";
// Sealed sync channel: direction label of what the Mac sends to the phone (9 bytes).
inline constexpr std::string_view syncMacToPhone = "mac>phone";
// Sealed mirror file on the Mac: HKDF info of its at-rest key, under the pairing's seal key
// (34 bytes).
inline constexpr std::string_view macMirrorAtRest = "app.plimsy.mac.mirror-at-rest.v001";

}  // namespace plimsy::CryptoLabels
