#include "people/base/number_format.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace plimsy {

std::string formatWholeNumber(std::int64_t value, const std::string& locale) {
    icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text =
        icu::number::NumberFormatter::withLocale(where).formatInt(value, status).toString(status);
    if (U_FAILURE(status)) return std::to_string(value);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string formatDecimal(double value, int fractionDigits, const std::string& locale) {
    icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = icu::number::NumberFormatter::withLocale(where)
                                  .precision(icu::number::Precision::fixedFraction(fractionDigits))
                                  .formatDouble(value, status)
                                  .toString(status);
    if (U_FAILURE(status)) return std::to_string(value);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace plimsy
