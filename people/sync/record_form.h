// A record's JSON form, declared once: for each field its key, whether it must be there, and
// how its value is coded. One writer (Form::write) and one reader (Form::read) serve every
// record so declared, so a record's writer and reader cannot drift apart.
//
// A record declares its form in its .cpp file and defines its to_json/from_json (declared in
// its header) through it, so other forms and nlohmann-json code can nest it:
//
//     #include "people/sync/record_form.h"
//
//     namespace {
//     using namespace recordform;
//     const Form<Visit> visitForm{
//         {"id", &Visit::id, text},
//         {"starred", &Visit::starred, flag},
//         {"at", &Visit::at, wireDate},
//         {"device", &Visit::device, enumeration<allSyncDevices>},
//         {"note", &Visit::note, text},                        // std::optional: left out when absent
//         {"tags", &Visit::tags, list<text>, WhenAbsent::null},  // std::optional: null when absent
//         {"crew", &Visit::crew, coded<SyncCrew>},             // a nested record, through its to_json
//         {"stops", &Visit::stops, list<nested<stopForm>>},    // nested records, by a form declared above
//     };
//     }  // namespace
//
//     PLIMSY_RECORD_JSON(Visit, visitForm)  // to_json and from_json of Visit through its form
//
// The codings: text, integer, real, flag, wireDate (milliseconds since 1970), isoDate (ISO-8601
// text), base64 (Bytes), enumeration<allCases> (raw values), list<coding>, textMap<coding>
// (an object keyed by text), nested<form> and coded<T> (records), and any Coding{write, read}
// of a record's own for a value with rules of its own. The arguments of list, textMap, nested
// and enumeration are constants with static storage (a form or array at namespace scope).
// A one-key payload case, {"name":{"_0":payload}}, goes through writeCase and readCase.
//
// The rules every form follows:
// - A field whose member is not a std::optional is always written and required when read; a
//   missing key fails with "json: missing <key>", and null fails as a value of the wrong type.
//   With WhenMissing::readsAsDefault, a missing key or null reads as the member's default
//   instead: {"on", &Visit::running, flag, WhenMissing::readsAsDefault}.
// - A std::optional field reads as absent when its key is missing or null; when absent it is
//   left out (the default) or written as null (WhenAbsent::null). A BoxedOptional field is read
//   and written the same way.
// - Keys are written sorted, whatever the declaration order; keys the form does not name are
//   ignored on reading. Keys are any text, short ones included ("i", "at").
// - Values are strict: a number is never a flag, a flag never a number, text never a number, an
//   integer must be whole (7.0 reads as 7, 7.5 fails), an enumeration must be one of its raw
//   values. Every failure is a json::JsonError; the sync decoders turn it into their own error.
//   A value that fails names its key, and the keys it is nested under: "json: id: expected
//   text", "json: inner: missing n".
// - An object that names a key twice is refused when the text is parsed.
// - Text from the other device goes through Form::decode, which parses through the sync's one
//   parse entry (synccoding::parseBody) and so keeps its depth limit; Form::read takes a value
//   parsed that way.
//
// This header names nlohmann::json only by its forward declaration: the codings are plain
// functions defined in record_form.cpp, and the templates here only pass references along.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/boxed_optional.h"
#include "people/base/bytes.h"
#include "people/base/date.h"

namespace plimsy::recordform {

using Json = nlohmann::json;

// How one value of type T is coded: a writer and a reader, both plain functions.
template <class T>
struct Coding {
    using Value = T;
    void (*write)(Json& out, const T& value);
    T (*read)(const Json& value);
};

// What an absent std::optional field becomes on writing.
enum class WhenAbsent { leftOut, null };

// What a missing key means for a field that is not a std::optional: the read fails, or the
// member reads as its value-initialised self (false, 0, an empty list or record); null reads
// the same as missing then.
enum class WhenMissing { fails, readsAsDefault };

// The plain pieces the templates below are built from; defined in record_form.cpp.
namespace detail {
void writeText(Json& out, const std::string& value);
std::string readText(const Json& value);
void writeInteger(Json& out, const std::int64_t& value);
std::int64_t readInteger(const Json& value);
void writeFlag(Json& out, const bool& value);
bool readFlag(const Json& value);
void writeReal(Json& out, const double& value);
double readReal(const Json& value);
void writeWireDate(Json& out, const Date& value);
Date readWireDate(const Json& value);
void writeIsoDate(Json& out, const Date& value);
Date readIsoDate(const Json& value);
void writeBase64(Json& out, const Bytes& value);
Bytes readBase64(const Json& value);

void makeObject(Json& out);
void makeArray(Json& out);
void makeNull(Json& out);
// The value under `key`, made null when new.
Json& slot(Json& object, std::string_view key);
// A new null element at the end of an array.
Json& appended(Json& array);
// Throws "json: expected an object" unless `value` is one.
const Json& requireObject(const Json& value);
// The member under `key` of an object, or nullptr when the key is missing.
const Json* member(const Json& object, const char* key);
bool isNull(const Json& value);
[[noreturn]] void missing(const char* key);
// Called in a catch block: a json::JsonError goes on with the key named in front of its reason
// ("json: id: expected text"); anything else goes on as it is.
[[noreturn]] void failedAt(const char* key);
// Calls `each` with every element of an array; throws "json: expected an array" otherwise.
void forEachElement(const Json& array, const std::function<void(const Json&)>& each);
// Calls `each` with every key and value of an object.
void forEachMember(const Json& object, const std::function<void(const std::string&, const Json&)>& each);
void writeRaw(Json& out, std::string_view raw);
const std::string& rawText(const Json& value);
[[noreturn]] void unknownRaw(const std::string& raw);
// Parses `text` through the sync's parse entry and hands the value to `read`.
void parsed(std::string_view text, const std::function<void(const Json&)>& read);
// Throws std::logic_error when a form names one key twice: a fault in the declaration.
void checkDistinct(const std::vector<const char*>& keys);

template <const auto& Element>
using ElementOf = typename std::remove_cvref_t<decltype(Element)>::Value;

template <const auto& Element>
void writeList(Json& out, const std::vector<ElementOf<Element>>& values) {
    makeArray(out);
    for (const auto& value : values) Element.write(appended(out), value);
}

template <const auto& Element>
std::vector<ElementOf<Element>> readList(const Json& value) {
    std::vector<ElementOf<Element>> out;
    forEachElement(value, [&out](const Json& element) { out.push_back(Element.read(element)); });
    return out;
}

template <const auto& Element>
void writeTextMap(Json& out, const std::map<std::string, ElementOf<Element>>& values) {
    makeObject(out);
    for (const auto& [key, value] : values) Element.write(slot(out, key), value);
}

template <const auto& Element>
std::map<std::string, ElementOf<Element>> readTextMap(const Json& value) {
    std::map<std::string, ElementOf<Element>> out;
    forEachMember(value, [&out](const std::string& key, const Json& element) {
        out.emplace(key, Element.read(element));
    });
    return out;
}

template <const auto& AllCases>
using CaseOf = std::remove_cvref_t<decltype(AllCases[0])>;

template <const auto& AllCases>
void writeEnumeration(Json& out, const CaseOf<AllCases>& value) {
    writeRaw(out, rawValue(value));
}

template <const auto& AllCases>
CaseOf<AllCases> readEnumeration(const Json& value) {
    const std::string& raw = rawText(value);
    for (const auto& candidate : AllCases)
        if (rawValue(candidate) == raw) return candidate;
    unknownRaw(raw);
}

template <const auto& RecordForm>
using RecordOf = typename std::remove_cvref_t<decltype(RecordForm)>::Value;

template <const auto& RecordForm>
void writeNested(Json& out, const RecordOf<RecordForm>& value) {
    RecordForm.write(out, value);
}

template <const auto& RecordForm>
RecordOf<RecordForm> readNested(const Json& value) {
    return RecordForm.read(value);
}

template <class T>
void writeCoded(Json& out, const T& value) {
    to_json(out, value);
}

template <class T>
T readCoded(const Json& value) {
    T out{};
    from_json(value, out);
    return out;
}
}  // namespace detail

// Text as it stands.
inline constexpr Coding<std::string> text{&detail::writeText, &detail::readText};
// A whole number in the signed 64-bit range; a fraction fails.
inline constexpr Coding<std::int64_t> integer{&detail::writeInteger, &detail::readInteger};
// true or false only.
inline constexpr Coding<bool> flag{&detail::writeFlag, &detail::readFlag};
// Any finite number; whole ones are written without a fraction.
inline constexpr Coding<double> real{&detail::writeReal, &detail::readReal};
// Milliseconds since 1970, whole ones written as integers; fractions read.
inline constexpr Coding<Date> wireDate{&detail::writeWireDate, &detail::readWireDate};
// ISO-8601 text, for small stores.
inline constexpr Coding<Date> isoDate{&detail::writeIsoDate, &detail::readIsoDate};
// Bytes as standard Base64 text.
inline constexpr Coding<Bytes> base64{&detail::writeBase64, &detail::readBase64};

// An array of values each coded by `Element`: list<text>, list<coded<SyncStar>>.
template <const auto& Element>
inline constexpr Coding<std::vector<detail::ElementOf<Element>>> list{&detail::writeList<Element>,
                                                                      &detail::readList<Element>};

// An object from text keys to values each coded by `Element`.
template <const auto& Element>
inline constexpr Coding<std::map<std::string, detail::ElementOf<Element>>> textMap{
    &detail::writeTextMap<Element>, &detail::readTextMap<Element>};

// An enumeration by its raw value: `AllCases` is the array of every case, and rawValue(case)
// must name its text; any other text fails with "json: unknown raw value <text>".
template <const auto& AllCases>
inline constexpr Coding<detail::CaseOf<AllCases>> enumeration{&detail::writeEnumeration<AllCases>,
                                                              &detail::readEnumeration<AllCases>};

// A nested record coded by a form declared beside it (a constant with static storage):
// nested<rowForm>, list<nested<rowForm>>. For records that need no to_json/from_json of their own.
template <const auto& RecordForm>
inline constexpr Coding<detail::RecordOf<RecordForm>> nested{&detail::writeNested<RecordForm>,
                                                             &detail::readNested<RecordForm>};

// A value coded by its own to_json/from_json: a nested record with a form of its own, or a
// record whose form does not fit a field list.
template <class T>
inline constexpr Coding<T> coded{&detail::writeCoded<T>, &detail::readCoded<T>};

// One field of a record: its key, the member it holds and the member's coding.
template <class Record>
class Field {
public:
    // A field that is always written; when read, a missing key fails or reads as the default.
    template <class T>
    Field(const char* key, T Record::*member, Coding<T> coding, WhenMissing missing = WhenMissing::fails)
        : key_(key),
          write_([key, member, coding](Json& object, const Record& record) {
              coding.write(detail::slot(object, key), record.*member);
          }),
          read_([key, member, coding, missing](const Json& object, Record& record) {
              const Json* value = detail::member(object, key);
              if (missing == WhenMissing::readsAsDefault && (value == nullptr || detail::isNull(*value))) {
                  record.*member = T{};
              } else {
                  if (value == nullptr) detail::missing(key);
                  try {
                      record.*member = coding.read(*value);
                  } catch (...) {
                      detail::failedAt(key);
                  }
              }
          }) {}

    // An optional field: missing or null reads as absent; absent is left out or written as null.
    template <class T>
    Field(const char* key, std::optional<T> Record::*member, Coding<T> coding,
          WhenAbsent absent = WhenAbsent::leftOut)
        : Field(optionalField(key, member, coding, absent)) {}
    // The same, for a value kept on the heap.
    template <class T>
    Field(const char* key, BoxedOptional<T> Record::*member, Coding<T> coding,
          WhenAbsent absent = WhenAbsent::leftOut)
        : Field(optionalField(key, member, coding, absent)) {}

    const char* key() const { return key_; }
    void write(Json& object, const Record& record) const { write_(object, record); }
    void read(const Json& object, Record& record) const { read_(object, record); }

private:
    Field(const char* key, std::function<void(Json&, const Record&)> write,
          std::function<void(const Json&, Record&)> read)
        : key_(key), write_(std::move(write)), read_(std::move(read)) {}

    template <class Optional, class T>
    static Field optionalField(const char* key, Optional Record::*member, Coding<T> coding,
                               WhenAbsent absent) {
        return Field(
            key,
            [key, member, coding, absent](Json& object, const Record& record) {
                const Optional& value = record.*member;
                if (value) {
                    coding.write(detail::slot(object, key), *value);
                } else if (absent == WhenAbsent::null) {
                    detail::makeNull(detail::slot(object, key));
                }
            },
            [key, member, coding](const Json& object, Record& record) {
                const Json* value = detail::member(object, key);
                if (value == nullptr || detail::isNull(*value)) {
                    record.*member = std::nullopt;
                } else {
                    try {
                        record.*member = coding.read(*value);
                    } catch (...) {
                        detail::failedAt(key);
                    }
                }
            });
    }

    const char* key_;
    std::function<void(Json&, const Record&)> write_;
    std::function<void(const Json&, Record&)> read_;
};

// A record's whole form: its fields in any order. Declare one as a constant in the record's
// .cpp file; a form naming one key twice throws std::logic_error when it is made.
template <class Record>
class Form {
public:
    using Value = Record;

    Form(std::initializer_list<Field<Record>> fields) : fields_(fields) {
        std::vector<const char*> keys;
        for (const Field<Record>& field : fields_) keys.push_back(field.key());
        detail::checkDistinct(keys);
    }

    // Replaces `out` with an object of every field of `record`.
    void write(Json& out, const Record& record) const {
        detail::makeObject(out);
        for (const Field<Record>& field : fields_) field.write(out, record);
    }

    // Reads an object, starting from a value-initialised record; throws json::JsonError when
    // the value is not an object, a required key is missing or any value fails its coding.
    Record read(const Json& json) const {
        detail::requireObject(json);
        Record out{};
        for (const Field<Record>& field : fields_) field.read(json, out);
        return out;
    }

    // Parses text from outside (with the sync's depth limit) and reads it; throws
    // json::JsonError on bad JSON or a bad record.
    Record decode(std::string_view text) const {
        Record out{};
        detail::parsed(text, [this, &out](const Json& json) { out = read(json); });
        return out;
    }

private:
    std::vector<Field<Record>> fields_;
};

// The one-key payload case: {"<name>":{"_0":<payload>}}.
// Writes `value` as the payload of the case `name`.
template <class T>
void writeCase(Json& out, std::string_view name, const T& value, Coding<T> coding) {
    detail::makeObject(out);
    coding.write(detail::slot(detail::slot(out, name), "_0"), value);
}

// Which of `names` an object holds (its index in `names`) and that case's payload. Keys other
// than the names are ignored; anything but exactly one of them fails with "Invalid number of
// keys found, expected one.", a case body without "_0" with "json: missing _0".
struct Case {
    std::size_t index = 0;
    const Json* payload = nullptr;
};
Case readCase(const Json& object, std::initializer_list<std::string_view> names);

}  // namespace plimsy::recordform

// Defines the to_json and from_json that a record's header declares, through the record's form.
// Use it in the record's namespace, outside any unnamed namespace.
#define PLIMSY_RECORD_JSON(Record, form)                                    \
    void to_json(::plimsy::recordform::Json& json, const Record& value) {   \
        (form).write(json, value);                                          \
    }                                                                       \
    void from_json(const ::plimsy::recordform::Json& json, Record& value) { \
        value = (form).read(json);                                          \
    }
