// What the People grid's model worked out about the page's rows, kept with the orbit page model
// while no grid shows it: the rows' ids in the order shown and each person's hashes. The page
// builds a new grid on every visit; its model takes these back and hashes again only the people
// whose rows changed meanwhile, where a fresh start hashed every person of the page.
#pragma once

#include <QObject>

#include <cstddef>
#include <string>
#include <vector>

namespace plimsy {

class MacOrbitModel;

// What a grid worked out about the page's rows.
struct PeopleGridWork {
    std::vector<std::string> ids;
    std::vector<std::size_t> hashes;
    // The same rows by position among the page's rows, and the page's load they are of.
    std::vector<std::size_t> positions;
    int positionsOfLoad = -1;
    // Each person's hash by position in the page's rows, 0 until worked out, kept while the rows,
    // the placing state, the LinkedIn marks and the label sink's reach stay as they were: a new
    // search or sort hashes no row again.
    std::vector<std::size_t> personHashes;
    int hashesRevision = 0;
    bool hashesEditUnplaced = false;
    // The same for the texts alone, kept through placing edits: a row's texts change only with
    // the placing's labels token (and its mark with the marks).
    std::vector<std::size_t> textHashes;
    std::string textsToken;
};

class PeopleGridMemory : public QObject {
    Q_OBJECT

public:
    // The page's memory, made on first use; it lives as long as the page model.
    static PeopleGridMemory* of(MacOrbitModel* page);

    PeopleGridWork work;

private:
    explicit PeopleGridMemory(MacOrbitModel* page);
};

}  // namespace plimsy
