// When the running program was built, read at run time from its own file: a stamp written at
// configure time would change the sources at every configure and relink the program each time.
#pragma once

#include <string>

namespace plimsy {

// The modification time of the running program's file as "yyyy-MM-ddTHH:mm:ssZ" (UTC); empty
// when it cannot be read.
std::string programBuiltAt();

}  // namespace plimsy
