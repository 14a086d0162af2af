/*
 * Provides two strict "comes before" tests for sorting, where equal texts give false both ways;
 * the localized one falls back to the plain one when ICU fails.
 */
#include "people/places/place_text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>

#include "people/base/unicode.h"

namespace plimsy::placetext {

bool plainBefore(std::string_view a, std::string_view b) {
    // Composition leaves ASCII unchanged, so comparing bytes gives the same order without
    // normalizing.
    if (unicode::isAscii(a) && unicode::isAscii(b)) return a < b;
    return unicode::compareNfc(a, b) < 0;
}

bool localizedCaseInsensitiveBefore(std::string_view a, std::string_view b) {
    // One collator per thread: a collator is not safe to share while it compares.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        // This runs once per thread, so a thread keeps its first locale, and a failed creation
        // leaves it on the fallback for good.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getDefault(), status));
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        made->setStrength(icu::Collator::SECONDARY);
        return made;
    }();
    if (collator) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult result =
            collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                  icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status)) return result == UCOL_LESS;
    }
    return plainBefore(unicode::lowercased(a), unicode::lowercased(b));
}

}  // namespace plimsy::placetext
