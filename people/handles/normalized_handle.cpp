#include "people/handles/normalized_handle.h"

#include "people/base/json_coding.h"

namespace plimsy {

std::string_view rawValue(HandleKind kind) {
    return kind == HandleKind::phone ? "phone" : "email";
}

std::optional<HandleKind> handleKindFromRaw(std::string_view raw) {
    for (HandleKind kind : allHandleKinds) {
        if (rawValue(kind) == raw) return kind;
    }
    return std::nullopt;
}

void to_json(json::Json& out, HandleKind kind) {
    out = std::string(rawValue(kind));
}

void from_json(const json::Json& in, HandleKind& kind) {
    std::optional<HandleKind> decoded =
        in.is_string() ? handleKindFromRaw(in.get<std::string>()) : std::nullopt;
    if (!decoded) throw json::JsonError("json: bad handle kind");
    kind = *decoded;
}

void to_json(json::Json& out, const NormalizedHandle& handle) {
    out = json::Json::object();
    out["kind"] = handle.kind;
    out["value"] = handle.value;
}

void from_json(const json::Json& in, NormalizedHandle& handle) {
    handle.kind = json::getRequired<HandleKind>(in, "kind");
    handle.value = json::getRequired<std::string>(in, "value");
}

}  // namespace plimsy
