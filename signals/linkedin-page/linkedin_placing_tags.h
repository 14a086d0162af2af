// Adding one tag to many phone people at once through the placing state, as the LinkedIn page's
// selection bar does for the phone people among the selected rows.
#pragma once

#include <string>
#include <vector>

namespace plimsy {

class MacPlacing;

namespace LinkedInPlacingTags {
// The tag (white space collapsed) added to each of the people who can take it and lack it
// (compared folded), as one bulk edit of the placing state; false only when its label sink
// cannot edit.
bool addTag(MacPlacing& placing, const std::string& tag, const std::vector<std::string>& ids);
}  // namespace LinkedInPlacingTags

}  // namespace plimsy
