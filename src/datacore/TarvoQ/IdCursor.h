#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Tarvo::Q {

// Item ids found by a search (ascending byte order), as a snapshot that holds no lock:
//     for (auto cursor = store->indexSearch(paths, "word"); cursor.next();) use(cursor.id());
class IdCursor {
public:
    IdCursor() = default;
    explicit IdCursor(std::vector<std::string> ids);

    // Moves to the next id: false (and no current id) past the last.
    bool next();
    // The current id; std::out_of_range without one.
    const std::string& id() const;

    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    void rewind() { position_ = 0; }
    const std::vector<std::string>& ids() const { return ids_; }

private:
    std::vector<std::string> ids_;
    std::size_t position_ = 0;  // 1-based index of the current id; 0 before the first
};

}  // namespace Tarvo::Q
