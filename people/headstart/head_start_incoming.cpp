/*
 * Sorts incoming bytes by trial decoding, then opens the result with a pairing code, a sync salt
 * or both. The format number is probed first and decides whether the bytes are handled as sealed;
 * otherwise they are tried as a bundle and then as a legacy file. Refusals thrown by the decoders
 * become values here, and their kind picks between unreadable, refused and no opening. The opening
 * methods read the member that matches value, so a HeadStartIncoming must have the two in step, as
 * classify leaves them.
 */
#include "people/headstart/head_start_incoming.h"

#include "people/handles/handle_key.h"

namespace plimsy {

using Refusal = HeadStartBundle::Refusal;

namespace {

constexpr const char* kNotSealed = "not a sealed head-start file";
constexpr const char* kNotHeadStart = "not a head-start file";

std::string badDetail(const Refusal& refusal) {
    return "bad " + refusal.detail();
}

// Sets the case alone. The caller must fill the matching optional before handing the result out,
// because the opening methods dereference it without a test.
HeadStartIncoming incoming(HeadStartIncoming::Case value) {
    HeadStartIncoming out;
    out.value = value;
    return out;
}

HeadStartIncoming unreadableIncoming(std::string reason) {
    HeadStartIncoming out = incoming(HeadStartIncoming::Case::unreadable);
    out.reason = std::move(reason);
    return out;
}

}  // namespace

// Like the other two factories, sets just the fields of its own case. The rest keep their
// defaults, so the defaulted operator== compares nothing left over from another case.
HeadStartOpening HeadStartOpening::opened(HeadStartBundle bundle, std::string salt) {
    HeadStartOpening out;
    out.value = Case::opened;
    out.bundle = std::move(bundle);
    out.salt = std::move(salt);
    return out;
}

// For a sealed file the kind and date are absent and rows is 0; there the 0 means unknown, not an
// empty file.
HeadStartOpening HeadStartOpening::refused(std::optional<HeadStartPreview::Kind> kind, std::int64_t rows,
                                           std::optional<Date> generatedAt, std::string fingerprint,
                                           std::int64_t format) {
    HeadStartOpening out;
    out.value = Case::refused;
    out.kind = kind;
    out.rows = rows;
    out.generatedAt = generatedAt;
    out.fingerprint = std::move(fingerprint);
    out.format = format;
    return out;
}

HeadStartOpening HeadStartOpening::unreadable(std::string reason) {
    HeadStartOpening out;
    out.value = Case::unreadable;
    out.reason = std::move(reason);
    return out;
}

HeadStartIncoming HeadStartIncoming::classify(std::string_view data) {
    // Once the format names the sealed wrapper, a Refusal ends as unreadable and does not fall
    // through to the bundle or legacy decoders.
    if (HeadStartBundle::probeFormat(data) == HeadStartSealed::currentFormat) {
        try {
            HeadStartIncoming out = incoming(Case::sealed);
            out.sealed = HeadStartSealed::decode(data);
            return out;
        } catch (const Refusal& refusal) {
            if (refusal.kind() == Refusal::Kind::malformed) return unreadableIncoming(badDetail(refusal));
            return unreadableIncoming(kNotSealed);
        }
    }
    try {
        HeadStartIncoming out = incoming(Case::bundle);
        out.bundle = HeadStartBundle::decode(data);
        return out;
    } catch (const Refusal& refusal) {
        // An unsupported format and a malformed bundle end here, with a reason that tells them
        // apart; a refusal for format 7 reads "format 7" and so on. Any other kind of Refusal
        // leaves this block without returning and goes on to the legacy attempt.
        if (refusal.kind() == Refusal::Kind::unsupportedFormat)
            return unreadableIncoming("format " + std::to_string(refusal.format()) + " \u2014 update Plimsy");
        if (refusal.kind() == Refusal::Kind::malformed) return unreadableIncoming(badDetail(refusal));
    }
    try {
        HeadStartIncoming out = incoming(Case::legacy);
        // This decoder reports through JsonError and OrbitError, not Refusal, hence the wider
        // catch below.
        out.legacy = HeadStartFile::decode(data);
        return out;
    } catch (const Error&) {
        return unreadableIncoming(kNotHeadStart);
    }
}

std::optional<HeadStartOpening> HeadStartIncoming::openingWithCode(std::string_view code,
                                                                   std::uint32_t iterations) const {
    if (value == Case::sealed) {
        try {
            auto [opened, salt] = sealed->openWithCode(code, iterations);
            return HeadStartOpening::opened(std::move(opened), std::move(salt));
        } catch (const Refusal& refusal) {
            switch (refusal.kind()) {
                case Refusal::Kind::malformed:
                    return HeadStartOpening::unreadable(badDetail(refusal));
                // A broken seal is grouped with a wrong pairing, so it is shown as a refusal and
                // not as damage.
                case Refusal::Kind::wrongPairing:
                case Refusal::Kind::sealBroken:
                    // Nothing inside the seal is known.
                    return HeadStartOpening::refused(std::nullopt, 0, std::nullopt, sealed->salt_fingerprint,
                                                     sealed->format);
                default:
                    return HeadStartOpening::unreadable(kNotHeadStart);
            }
        }
    }
    if (value == Case::bundle) {
        std::optional<std::string> salt;
        try {
            salt = Pairing::deriveSalt(code, bundle->pairing_nonce, iterations);
        } catch (const Pairing::PairingError&) {
            // A code or nonce no salt comes of: refused below as a bundle of another pairing.
        }
        // A plain bundle can be read without any code, so this fingerprint comparison is what ties
        // the code to it. The test for a missing salt must come first, since *salt is read right
        // after it.
        if (!salt || HandleKey::fingerprint(*salt) != bundle->salt_fingerprint) {
            // Unlike a sealed file, a plain bundle can still show its kind, row count and date
            // when the code does not fit.
            return HeadStartOpening::refused(
                bundle->isDelta() ? HeadStartPreview::Kind::delta : HeadStartPreview::Kind::full,
                static_cast<std::int64_t>(bundle->rows.size()), bundle->generatedAt(),
                bundle->salt_fingerprint, bundle->format);
        }
        // Copies the bundle, so this object stays whole and can be opened again with another code.
        return HeadStartOpening::opened(*bundle, *salt);
    }
    // A legacy file has no opening; HeadStartJoin::join takes it directly together with the code.
    return std::nullopt;
}

std::optional<HeadStartOpening> HeadStartIncoming::openingWithSyncSalt(std::string_view syncSalt) const {
    if (value == Case::sealed) {
        // A salt of another pairing gives nothing instead of a refusal, which leaves opening free
        // to try the code.
        if (HandleKey::fingerprint(syncSalt) != sealed->salt_fingerprint) return std::nullopt;
        try {
            return HeadStartOpening::opened(sealed->openWithSalt(syncSalt), std::string(syncSalt));
        } catch (const Refusal& refusal) {
            switch (refusal.kind()) {
                case Refusal::Kind::malformed:
                    return HeadStartOpening::unreadable(badDetail(refusal));
                case Refusal::Kind::wrongPairing:
                // Also nothing here, where openingWithCode would refuse: the code may still open
                // the file. Malformed content, by contrast, is returned as a final answer.
                case Refusal::Kind::sealBroken:
                    return std::nullopt;
                default:
                    return HeadStartOpening::unreadable(kNotHeadStart);
            }
        }
    }
    if (value == Case::bundle) {
        if (HandleKey::fingerprint(syncSalt) != bundle->salt_fingerprint) return std::nullopt;
        return HeadStartOpening::opened(*bundle, std::string(syncSalt));
    }
    return std::nullopt;
}

std::optional<HeadStartOpening> HeadStartIncoming::opening(const std::optional<std::string>& syncSalt,
                                                           std::string_view code,
                                                           std::uint32_t iterations) const {
    if (syncSalt) {
        // Whatever the salt yields is returned, an unreadable opening included, and the slow
        // derivation from the code is then skipped. Without a salt, or when it yields nothing, the
        // code decides alone.
        if (std::optional<HeadStartOpening> bySalt = openingWithSyncSalt(*syncSalt)) return bySalt;
    }
    return openingWithCode(code, iterations);
}

}  // namespace plimsy
