// One write of several rows to a sink as one step: the rows are written in order, and when one
// is refused, those written before it are written back, newest first, before the refusal goes on
// to the caller. Writing back is best effort: the refusal is told either way.
#pragma once

#include <exception>
#include <iterator>
#include <vector>

namespace plimsy {

// `write` writes one row (and, when it throws, leaves that row as it was, or as near as it can);
// `writeBack` writes one row's old values over its new ones.
template <typename Row, typename Write, typename WriteBack>
void writeEachOrWriteBack(const std::vector<Row>& rows, Write write, WriteBack writeBack) {
    for (auto each = rows.begin(); each != rows.end(); ++each) {
        try {
            write(*each);
        } catch (...) {
            for (auto earlier = std::make_reverse_iterator(each); earlier != rows.rend(); ++earlier) {
                try {
                    writeBack(*earlier);
                } catch (const std::exception&) {
                    // Best effort: the refusal below is told either way.
                }
            }
            throw;
        }
    }
}

}  // namespace plimsy
