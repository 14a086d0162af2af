// A name from outside (the address book, Messages, LinkedIn, the phone) as a model hands it to a
// view: on one line, without control characters, and isolated so that no direction mark in it
// reaches the words drawn around it. The one rule every page's names go through.
#pragma once

#include <QString>

#include <string_view>

#include "app/core/qt_text.h"
#include "people/base/drawn_name.h"

namespace plimsy::QtText {

inline QString drawnName(std::string_view name) {
    return of(DrawnName::of(name));
}

}  // namespace plimsy::QtText
