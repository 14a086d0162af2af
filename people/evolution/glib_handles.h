// Internal to the desktop sources: ownership of GLib objects and errors, and the error type
// through which the desktop's failures reach callers unchanged. Include from .cpp files only.
#pragma once

#include <memory>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <glib-object.h>
#pragma GCC diagnostic pop

#include "people/evolution/evolution_error.h"

namespace plimsy::evolution_detail {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using ObjectPtr = std::unique_ptr<T, ObjectUnref>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using OwnedText = std::unique_ptr<gchar, GFree>;

// Owns the GError a call may set; `check` throws it as an EvolutionError.
class ErrorSlot {
public:
    ErrorSlot() = default;
    ErrorSlot(const ErrorSlot&) = delete;
    ErrorSlot& operator=(const ErrorSlot&) = delete;
    ~ErrorSlot() { g_clear_error(&error_); }

    GError** out() {
        g_clear_error(&error_);
        return &error_;
    }
    GError* get() const { return error_; }
    explicit operator bool() const { return error_ != nullptr; }

    [[noreturn]] void raise() const {
        throw EvolutionError(error_ ? error_->message : "unknown failure",
                             error_ ? g_quark_to_string(error_->domain) : "", error_ ? error_->code : 0);
    }
    // Throws when the call failed.
    void check(bool succeeded) const {
        if (!succeeded || error_) raise();
    }

private:
    GError* error_ = nullptr;
};

inline std::string textOr(const char* text, const char* fallback = "") {
    return text ? text : fallback;
}

}  // namespace plimsy::evolution_detail
