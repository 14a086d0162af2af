// The LinkedIn-only connection that the phone's outreach book follows in every sample. Every
// sample LinkedIn export holds it too, so a Mac that imported the export knows its name; one
// that did not shows it as an unknown profile.
#pragma once

#include <string_view>

namespace plimsy::sample_source {

struct SampleFollowedConnection {
    static constexpr std::string_view firstName = "Wren";
    static constexpr std::string_view lastName = "Holloway";
    static constexpr std::string_view company = "Cobalt Systems";
    // Canonical, as the import stores it.
    static constexpr std::string_view profileURL = "https://www.linkedin.com/in/wren-holloway-sample";
};

}  // namespace plimsy::sample_source
