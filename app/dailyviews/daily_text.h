// The daily pages' models turn words into QML text with the app's shared conversions.
#pragma once

#include "app/core/qt_text.h"

namespace plimsy {
namespace DailyText = QtText;
}  // namespace plimsy
