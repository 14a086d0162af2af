#include "people/base/number_format.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <map>
#include <string>
#include <string_view>

namespace plimsy {

namespace {

// Localizing a formatter loads the locale's data: it is done once per locale and thread, and the
// formatter is reused (a localized formatter is immutable; formatting with it is cheap).
const icu::number::LocalizedNumberFormatter& wholeNumberFormatter(const icu::Locale& where) {
    thread_local std::map<std::string, icu::number::LocalizedNumberFormatter> formatters;
    const std::string name = where.getName();
    auto found = formatters.find(name);
    if (found == formatters.end())
        found = formatters.emplace(name, icu::number::NumberFormatter::withLocale(where)).first;
    return found->second;
}

// The locale numbers are written in. The C or POSIX locale (a system with no language chosen) is
// read by ICU as "en_US_POSIX", whose numbers carry no grouping at all; the interface's words are
// English, so its numbers are written as English writes them ("4,834"), as Qt's C locale does.
icu::Locale numbersLocale(const std::string& locale) {
    icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    if (std::string_view(where.getName()) == "en_US_POSIX") return icu::Locale("en_US");
    return where;
}

}  // namespace

std::string formatWholeNumber(std::int64_t value, const std::string& locale) {
    const icu::Locale where = numbersLocale(locale);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = wholeNumberFormatter(where).formatInt(value, status).toString(status);
    if (U_FAILURE(status)) return std::to_string(value);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string formatDecimal(double value, int fractionDigits, const std::string& locale) {
    const icu::Locale where = numbersLocale(locale);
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
