// Internal to the sample books: the invented people they share, so the same person has the
// same name and address in every book.
#pragma once

#include <array>

namespace plimsy::samples {

struct Person {
    const char* given;
    const char* family;
    const char* email;  // "" for none
};

inline constexpr Person kMember{"Robin", "Quill", "robin.quill@homemail.example"};

// The named cards of the standard book, "c01" to "c10".
inline constexpr Person kC01{"Juniper", "Quill", "juniper@quillfamily.example"};
inline constexpr Person kC02{"Dana", "Whitlock", "dana@whitlock.example"};
inline constexpr Person kC03{"Priya", "Raman", "priya@larchpartners.example"};
inline constexpr Person kC04{"Oliver", "Quill", ""};
inline constexpr Person kC05{"Mateo", "Ruiz", "mateo@ruiz.example"};
inline constexpr const char* kC06Clinic = "Bitterroot Dental Clinic";
inline constexpr Person kC07{"Grace", "Holm", "grace@larchpartners.example"};
inline constexpr Person kC08{"Felix", "Novak", "felix@novak.example"};
inline constexpr const char* kC09Given = "Wren";
inline constexpr Person kC10{"Alan", "Reyes", ""};
inline constexpr const char* kC19Given = "Skye";
inline constexpr const char* kC20Email = "hello@fernwood.example";
inline constexpr const char* kFirm = "Larch Partners";
inline constexpr const char* kVentureFirm = "Summit Ventures";
inline constexpr const char* kCarrierVoicemail = "Treasure State Wireless Voicemail";
inline constexpr const char* kNoReply = "no-reply@alerts.example";

// The eight generated pairs of "c11" to "c18" (and "s11" to "s18"), in order.
inline constexpr std::array<const char*, 8> kGeneratedGiven{"Ava",  "Ben",  "Cleo", "Dev",
                                                            "Esme", "Finn", "Gia",  "Hal"};
inline constexpr std::array<const char*, 8> kGeneratedFamily{"Archer", "Brooks", "Castro", "Dunn",
                                                             "Ellery", "Frost",  "Garcia", "Hayes"};
inline constexpr const char* kGeneratedDomain = "@sample.example";

}  // namespace plimsy::samples
