#include "app/orbit/grid/people_grid_memory.h"

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

PeopleGridMemory* PeopleGridMemory::of(MacOrbitModel* page) {
    if (auto* kept = page->findChild<PeopleGridMemory*>(QString(), Qt::FindDirectChildrenOnly)) return kept;
    return new PeopleGridMemory(page);
}

PeopleGridMemory::PeopleGridMemory(MacOrbitModel* page) : QObject(page) {
    // A grid that shows follows the marks itself; the memory follows them while none does. The
    // ids go too: a grid compares the ids and hashes it takes back position by position.
    connect(page, &MacOrbitModel::linkedInMarksChanged, this, [this] { work = {}; });
}

}  // namespace plimsy
