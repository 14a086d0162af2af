/*
 * Maps a handle's kind to and from its text name and builds the JSON forms on that mapping.
 * rawValue alone holds the names; the look-up and both JSON directions go through it.
 */
#include "people/handles/normalized_handle.h"

#include "people/base/json_coding.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(HandleKind kind) {
    // Any kind other than phone comes out as "email", so a new enumerator needs its own case here.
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
    // Thrown before the assignment, so a failed decode leaves the caller's kind unchanged.
    if (!decoded) throw json::JsonError("json: bad handle kind");
    kind = *decoded;
}

namespace {

const recordform::Form<NormalizedHandle> handleForm{
    {"kind", &NormalizedHandle::kind, recordform::coded<HandleKind>},
    {"value", &NormalizedHandle::value, recordform::text},
};

}  // namespace

PLIMSY_RECORD_JSON(NormalizedHandle, handleForm)

}  // namespace plimsy
