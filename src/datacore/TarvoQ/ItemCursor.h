#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Tarvo::Q {

// Items (id and enrichment text) read from a queue's store, in the order the read asked for.
// A snapshot taken in one read: later changes to the store do not reach it, and it holds no
// lock or statement. Starts before the first item:
//     for (auto cursor = store->list(); cursor.next();) use(cursor.id(), cursor.enrichment());
// An empty cursor stands for "none".
class ItemCursor {
public:
    struct Item {
        std::string id;
        std::string enrichment;
    };

    ItemCursor() = default;
    explicit ItemCursor(std::vector<Item> items);

    // Moves to the next item: false (and no current item) past the last.
    bool next();
    // The current item's id and enrichment; std::out_of_range without a current item.
    const std::string& id() const;
    const std::string& enrichment() const;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Back to before the first item.
    void rewind() { position_ = 0; }
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
    std::size_t position_ = 0;  // 1-based index of the current item; 0 before the first
};

}  // namespace Tarvo::Q
