// The app a message to a person goes out through.
#pragma once

namespace plimsy {

enum class SendApp { messages, whatsApp };

}  // namespace plimsy
