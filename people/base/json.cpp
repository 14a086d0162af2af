/*
 * Turns JSON values into text and back, and converts integers and dates at the edges. Writing is
 * one recursive walk that appends to a single string, with a negative indent meaning compact
 * output. Reading feeds parser events to a builder that keeps a stack of open containers and
 * throws from inside the parse when something is wrong. Both directions report failure as
 * JsonError, and the date helpers work on values only, leaving the text to the encoder and
 * decoder.
 */
#include "people/base/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "people/base/json_coding.h"

namespace plimsy::json {

namespace {

// The parameter is unsigned so that UTF-8 bytes from 0x80 up do not compare as negative, and
// therefore below 0x20; they pass through unescaped.
bool needsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

void writeString(std::string& out, const std::string& text) {
    out.push_back('"');
    // Long runs need no escaping (base64 boxes, keys, dates): they go out whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape(c)) continue;
        out.append(text, run, i - run);
        // The next run starts after the escaped byte. For a"b the quote at index 1 flushes "a",
        // run becomes 2, and the append after the loop writes "b".
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            }
        }
    }
    out.append(text, run, text.size() - run);
    out.push_back('"');
}

void writeDouble(std::string& out, double value) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) throw JsonError("json: number is not finite");
    // Whole numbers go out without a fraction, as the phone's encoder writes them.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        // The bound of 2^53 keeps the cast well inside long long. 3.0 goes out as 3, and -0.0
        // loses its sign and goes out as 0.
        out += std::to_string(static_cast<long long>(value));
        return;
    }
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale: 0.1 stays 0.1. Whole numbers of 2^53 and more also come here.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void write(std::string& out, const Json& value, int indent, int depth) {
    // Does nothing in compact output. With an indent of 2, level 3 starts a new line with six
    // spaces.
    auto newline = [&](int level) {
        if (indent < 0) return;
        out.push_back('\n');
        out.append(static_cast<std::size_t>(indent * level), ' ');
    };
    switch (value.type()) {
        case Json::value_t::null:
            out += "null";
            break;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            writeDouble(out, value.get<double>());
            break;
        case Json::value_t::string:
            writeString(out, value.get_ref<const std::string&>());
            break;
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& element : value) {
                if (!first) out.push_back(',');
                first = false;
                newline(depth + 1);
                write(out, element, indent, depth + 1);
            }
            // The closing bracket returns to the container's own level; an empty array skips this
            // and stays [] even when indented.
            if (!value.empty()) newline(depth);
            out.push_back(']');
            break;
        }
        case Json::value_t::object: {
            // nlohmann's object is a std::map: keys come out in byte (= code point) order.
            out.push_back('{');
            bool first = true;
            for (const auto& [key, element] : value.items()) {
                if (!first) out.push_back(',');
                first = false;
                newline(depth + 1);
                writeString(out, key);
                out += indent < 0 ? ":" : " : ";
                write(out, element, indent, depth + 1);
            }
            if (!value.empty()) newline(depth);
            out.push_back('}');
            break;
        }
        case Json::value_t::binary:
        case Json::value_t::discarded:
            throw JsonError("json: value cannot be written");
    }
}

}  // namespace

std::string encode(const Json& value) {
    std::string out;
    write(out, value, -1, 0);
    return out;
}

std::string encodePretty(const Json& value) {
    std::string out;
    write(out, value, 2, 0);
    return out;
}

namespace {

// Builds the value as the library's own parser does, refusing an object that names a key twice
// (the library keeps the last one silently). Only the innermost open array or object changes,
// so the pointers to the open ones stay valid.
class Builder : public Json::json_sax_t {
public:
    Json root;

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override { return put(value); }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& key) override {
        // The parser reports a key only directly inside an object, so the innermost open container
        // is that object. The check has to come here, since place() would overwrite the earlier
        // entry without notice.
        if (open_.back()->contains(key)) throw JsonError("json: duplicate key " + key);
        // One pending key is enough for any nesting: a nested container is placed under it at its
        // start event, before its own keys replace it.
        key_ = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    // Throws instead of returning false, so a failed parse cannot end as a half-built value.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        throw JsonError(std::string("json: ") + error.what());
    }

private:
    // Stores a value where the parse now stands and returns its address inside the tree. For
    // {"a":[1]} the object becomes root, the array goes into its slot "a", and 1 is appended to
    // that array.
    Json* place(Json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& slot = container[key_];
        slot = std::move(value);
        return &slot;
    }
    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json value) {
        // The pointer must be to the stored container, not to the argument, because later elements
        // are added through it.
        open_.push_back(place(std::move(value)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Json*> open_;
    std::string key_;
};

}  // namespace

Json decode(std::string_view text) {
    Builder builder;
    try {
        // The result needs no check: each handler returns true or throws. A JsonError from the
        // builder is not a library exception, so it passes the catch below unchanged.
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(std::string("json: ") + error.what());
    }
    // A member is not moved implicitly on return; without the move the whole tree would be copied.
    return std::move(builder.root);
}

std::int64_t integerFrom(const Json& value) {
    // Unsigned first: the library counts unsigned numbers as integers too.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Checked before the cast, which would turn 2^63 into a negative number.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw JsonError("json: integer out of range");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // -2^63 is exact in a double; 2^63 is the first value out of range.
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::trunc(number) && number >= -9223372036854775808.0 &&
            number < 9223372036854775808.0)
            return static_cast<std::int64_t>(number);
    }
    throw JsonError("json: expected an integer");
}

Json wireDate(Date date) {
    double millis = date.millisecondsSince1970();
    // Seconds are held as a double, so a whole millisecond read from the wire can come
    // back a hair off; anything within a microsecond of a whole value goes out whole.
    double whole = std::round(millis);
    // 1234.0000002 goes out as 1234, while 1234.5 keeps its fraction. The 2^53 bound also keeps
    // the cast in range. NaN and infinity fail the comparisons, stay doubles, and make the encoder
    // throw later.
    if (std::fabs(millis - whole) < 1e-3 && std::fabs(whole) < 9007199254740992.0)
        return Json(static_cast<std::int64_t>(whole));
    return Json(millis);
}

Date wireDateFrom(const Json& value) {
    if (!value.is_number()) throw JsonError("json: date is not a number");
    // Integer and fractional milliseconds both read as a double: 1500 gives 1.5 seconds.
    return Date::since1970(value.get<double>() / 1000.0);
}

Json storeDate(Date date) {
    // The text holds whole seconds, so a fraction is lost on the way to a store: 1.9 seconds after
    // 1970 reads back as 1.
    return Json(iso8601(date));
}

Date storeDateFrom(const Json& value) {
    if (!value.is_string()) throw JsonError("json: date is not text");
    // Accepts more than storeDate writes: a fraction of a second or an offset such as +02:00 is
    // read too.
    auto date = parseIso8601(value.get_ref<const std::string&>());
    if (!date) throw JsonError("json: date is not ISO-8601");
    return *date;
}

}  // namespace plimsy::json
