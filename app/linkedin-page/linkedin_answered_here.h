// The rows answered on this computer whose answers the snapshot shown may not hold yet: the
// round and the to-do views leave them out meanwhile, so an answer given never comes back while
// it is stored and read again. An answer is let go once it is stored and a snapshot of a load
// asked after its store is shown; a refused store gives its rows back at once. Used on the
// window's thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plimsy {

class LinkedInAnsweredHere {
public:
    // Told after the rows answered here changed.
    explicit LinkedInAnsweredHere(std::function<void()> changed) : changed_(std::move(changed)) {}

    const std::set<std::string>& rows() const { return rows_; }
    void insert(const std::string& url);
    // Many answered by one act: told once.
    void insertAll(const std::vector<std::string>& urls);

    // The act answering `urls` is being stored.
    void storing(const std::vector<std::string>& urls);
    // Its store ended; `newestLoad` is the newest load asked before it did, whose snapshot
    // cannot hold it.
    void stored(const std::vector<std::string>& urls, std::int64_t newestLoad);
    // Its store was refused: the rows are no longer taken as answered here.
    void refused(const std::vector<std::string>& urls);
    // Lets go of the answers stored and read back by the snapshot of the load asked as `revision`.
    void forgetStored(std::int64_t revision);

private:
    std::function<void()> changed_;
    std::set<std::string> rows_;
    // The answered rows whose acts are still being stored, with how many each: no snapshot can
    // hold them yet, so none shows them again. The act's reload, asked once it is stored, is the
    // first snapshot that can.
    std::map<std::string, int> storing_;
    // For each answer stored, the newest load asked before it was: only a snapshot of a load
    // asked after that one holds it.
    std::map<std::string, std::int64_t> storedAfterLoad_;
};

}  // namespace plimsy
