// The error a people store throws for an operation it does not keep the data for.
#pragma once

#include <string>
#include <string_view>

#include "people/base/errors.h"

namespace plimsy {

class UnsupportedOperation : public Error {
public:
    // what() is "<operation> is not supported by this store", e.g. "headSize() is not supported
    // by this store".
    explicit UnsupportedOperation(std::string_view operation)
        : Error(std::string(operation) + " is not supported by this store"), operation_(operation) {}

    const std::string& operation() const { return operation_; }

private:
    std::string operation_;
};

}  // namespace plimsy
