#include "signals/reading/card_values.h"

#include "people/handles/dial_string.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"

namespace plimsy {

CardValues readCardValues(const ReadOnlyDatabase& db) {
    using Row = ReadOnlyDatabase::Row;
    CardValues values;
    try {
        db.each("select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER", [&](const Row& row) {
            std::optional<std::string> number = row.string(1);
            if (number) number = DialString::dialablePart(*number);
            values.phones.push_back({row.int64(0), std::move(number)});
        });
    } catch (const MacSignalsError&) {
        values.complete = false;
    }
    try {
        db.each("select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS", [&](const Row& row) {
            values.addresses.push_back({row.int64(0), row.string(1)});
        });
    } catch (const MacSignalsError&) {
        values.complete = false;
    }
    return values;
}

}  // namespace plimsy
