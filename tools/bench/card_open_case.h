// The "card-open" case of the benchmark program: on the People page of 5,000 people (the large
// sample's card count; 20 tags in use), a click on a person with 40 group chats and 20 tags, to
// the first frame that shows their card, offscreen.
#pragma once

namespace plimsy::bench {

// Runs in a child process of its own. 0 on success.
int cardOpen(int rounds);

}  // namespace plimsy::bench
