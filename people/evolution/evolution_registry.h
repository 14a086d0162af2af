// Internal to the desktop sources: one connection to the desktop's source registry and the
// clients of its address books and calendars, opened on first use and kept.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "people/evolution/glib_handles.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <libebook/libebook.h>
#include <libecal/libecal.h>
#pragma GCC diagnostic pop

namespace plimsy::evolution_detail {

class Registry {
public:
    // Connects to the registry; throws EvolutionError when no service answers.
    ESourceRegistry* registry();
    // The enabled sources of an extension (E_SOURCE_EXTENSION_ADDRESS_BOOK, ..._CALENDAR), in
    // the registry's order, each with a reference the caller gets.
    std::vector<ObjectPtr<ESource>> enabled(const char* extension);
    // A connected client of one source, kept for later calls. Throws on failure.
    EBookClient* book(ESource* source);
    ECalClient* calendar(ESource* source);

private:
    std::mutex mutex_;
    ObjectPtr<ESourceRegistry> registry_;                     // guarded by mutex_
    std::map<std::string, ObjectPtr<EBookClient>> books_;     // guarded by mutex_
    std::map<std::string, ObjectPtr<ECalClient>> calendars_;  // guarded by mutex_
};

}  // namespace plimsy::evolution_detail
