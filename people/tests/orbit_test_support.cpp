/*
 * Swaps ICU's process-wide default locale and time zone and later restores them; both directions
 * go through setDefaults, with the earlier values kept as text.
 */
#include "people/tests/orbit_test_support.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace plimsy::testing {

namespace orbit_test_support {

void setDefaults(const std::string& locale, const std::string& zoneId) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale.c_str()), status);
    // adoptDefault takes ownership of the new zone, so it must not be deleted here.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
}

}  // namespace orbit_test_support

PinnedLocale::PinnedLocale(const std::string& locale, const std::string& zoneId) {
    previousLocale_ = icu::Locale::getDefault().getName();
    icu::UnicodeString zone;
    // createDefault returns a copy the caller owns, hence the unique_ptr.
    std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(zone);
    zone.toUTF8String(previousZone_);
    orbit_test_support::setDefaults(locale, zoneId);
}

PinnedLocale::~PinnedLocale() {
    orbit_test_support::setDefaults(previousLocale_, previousZone_);
}

}  // namespace plimsy::testing
