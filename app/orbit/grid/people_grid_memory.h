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

class PeopleGridMemory : public QObject {
    Q_OBJECT

public:
    // The page's memory, made on first use; it lives as long as the page model.
    static PeopleGridMemory* of(MacOrbitModel* page);

    std::vector<std::string> ids;
    std::vector<std::size_t> hashes;
    std::vector<std::size_t> personHashes;
    int hashesRevision = 0;
    bool hashesEditUnplaced = false;
    std::vector<std::size_t> textHashes;
    std::string textsToken;

private:
    explicit PeopleGridMemory(MacOrbitModel* page);
    // Drops what it holds: the hashes were worked out with other LinkedIn marks.
    void forgetHashes();
};

}  // namespace plimsy
