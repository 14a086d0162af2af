// A failure of the desktop's contacts and calendar service, passed on as the service gave it.
#pragma once

#include <string>

#include "people/base/errors.h"

namespace plimsy {

class EvolutionError : public Error {
public:
    EvolutionError(const std::string& message, std::string domain, int code)
        : Error(message), domain_(std::move(domain)), code_(code) {}

    const std::string& domain() const { return domain_; }
    int code() const { return code_; }

private:
    std::string domain_;
    int code_;
};

}  // namespace plimsy
