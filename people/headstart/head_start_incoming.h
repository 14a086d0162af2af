// A head-start file as it arrives on the phone: sorted without any key into a plain bundle,
// a sealed wrapper, a legacy file or unreadable bytes, then opened with what the phone knows
// (its pairing code, the salt of its Wi-Fi pairing, or both). Nothing here throws; a wrong code
// is never reported as damage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "people/base/date.h"
#include "people/headstart/head_start_bundle.h"
#include "people/headstart/head_start_file.h"
#include "people/headstart/head_start_preview.h"
#include "people/headstart/head_start_sealed.h"
#include "people/headstart/pairing.h"

namespace plimsy {

struct HeadStartOpening {
    enum class Case { opened, refused, unreadable };
    Case value = Case::unreadable;

    // opened: the bundle and the pairing salt that matched it.
    std::optional<HeadStartBundle> bundle;
    std::string salt;
    // refused: what can be shown without opening the file.
    std::optional<HeadStartPreview::Kind> kind;
    std::int64_t rows = 0;
    std::optional<Date> generatedAt;
    std::string fingerprint;
    std::int64_t format = 0;
    // unreadable: why.
    std::string reason;

    static HeadStartOpening opened(HeadStartBundle bundle, std::string salt);
    static HeadStartOpening refused(std::optional<HeadStartPreview::Kind> kind, std::int64_t rows,
                                    std::optional<Date> generatedAt, std::string fingerprint,
                                    std::int64_t format);
    static HeadStartOpening unreadable(std::string reason);

    bool operator==(const HeadStartOpening&) const = default;
};

struct HeadStartIncoming {
    enum class Case { bundle, sealed, legacy, unreadable };
    Case value = Case::unreadable;

    std::optional<HeadStartBundle> bundle;  // a plain format-1 bundle, read and validated
    std::optional<HeadStartSealed> sealed;  // a checked format-2 wrapper, not yet opened
    std::optional<HeadStartFile> legacy;
    std::string reason;  // unreadable: why

    bool operator==(const HeadStartIncoming&) const = default;

    // Sorts the bytes; needs no key.
    static HeadStartIncoming classify(std::string_view data);

    // Nothing for a legacy or unreadable file. Slow on first use of a code (see pairing.h).
    std::optional<HeadStartOpening> openingWithCode(std::string_view code,
                                                    std::uint32_t iterations = Pairing::kdfIterations) const;
    // Nothing when the salt does not fit the file.
    std::optional<HeadStartOpening> openingWithSyncSalt(std::string_view syncSalt) const;
    // The sync salt's opening when it gives one, else the code's.
    std::optional<HeadStartOpening> opening(const std::optional<std::string>& syncSalt, std::string_view code,
                                            std::uint32_t iterations = Pairing::kdfIterations) const;
};

}  // namespace plimsy
