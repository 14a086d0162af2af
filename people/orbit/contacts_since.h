// Whether a book's card creation dates say how long people have been in the user's life.
#pragma once

#include <vector>

namespace plimsy {

namespace OrbitPipeline {
struct Person;
}

namespace ContactsSince {

// Phone: the address-book creation dates; mac: the creation days read on the Mac.
struct Realness {
    bool phone = false;
    bool mac = false;
    bool operator==(const Realness&) const = default;
};

// Each side passes CreationDates::areReal among the number of all people given (excluded
// people included). An empty list gives both false.
Realness realness(const std::vector<OrbitPipeline::Person>& people);

}  // namespace ContactsSince

}  // namespace plimsy
