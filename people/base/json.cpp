#include "people/base/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "people/base/json_coding.h"

namespace plimsy::json {

namespace {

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
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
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
    if (!std::isfinite(value)) throw JsonError("json: number is not finite");
    // Whole numbers go out without a fraction, as the phone's encoder writes them.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        out += std::to_string(static_cast<long long>(value));
        return;
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void write(std::string& out, const Json& value, int indent, int depth) {
    auto newline = [&](int level) {
        if (indent < 0) return;
        out.push_back('\n');
        out.append(static_cast<std::size_t>(indent * level), ' ');
    };
    switch (value.type()) {
        case Json::value_t::null: out += "null"; break;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
        case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
        case Json::value_t::number_float: writeDouble(out, value.get<double>()); break;
        case Json::value_t::string: writeString(out, value.get_ref<const std::string&>()); break;
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& element : value) {
                if (!first) out.push_back(',');
                first = false;
                newline(depth + 1);
                write(out, element, indent, depth + 1);
            }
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
        case Json::value_t::discarded: throw JsonError("json: value cannot be written");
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

Json decode(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(std::string("json: ") + error.what());
    }
}

Json wireDate(Date date) {
    double millis = date.millisecondsSince1970();
    // Seconds are held as a double, so a whole millisecond read from the wire can come
    // back a hair off; anything within a microsecond of a whole value goes out whole.
    double whole = std::round(millis);
    if (std::fabs(millis - whole) < 1e-3 && std::fabs(whole) < 9007199254740992.0)
        return Json(static_cast<std::int64_t>(whole));
    return Json(millis);
}

Date wireDateFrom(const Json& value) {
    if (!value.is_number()) throw JsonError("json: date is not a number");
    return Date::since1970(value.get<double>() / 1000.0);
}

Json storeDate(Date date) { return Json(iso8601(date)); }

Date storeDateFrom(const Json& value) {
    if (!value.is_string()) throw JsonError("json: date is not text");
    auto date = parseIso8601(value.get_ref<const std::string&>());
    if (!date) throw JsonError("json: date is not ISO-8601");
    return *date;
}

}  // namespace plimsy::json
