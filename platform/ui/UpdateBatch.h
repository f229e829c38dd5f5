#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

// The changes of one batch update of a table view or a collection view (rows or items, and
// sections), checked against the counts before and after as the platform checks them, and
// turned into a map from the rows before the update to the rows after it.
//
// Index paths follow the platform's rules: deletions, reloads and the sources of moves are in
// the numbering before the update; insertions and the destinations of moves after it. A reload
// is a deletion and an insertion at the same place (the row gets a new cell).
class UpdateBatch {
public:
    enum class Action { Insert, Delete, Reload, Move };
    // One recorded change. Section changes carry one-index paths ({section}).
    struct Item {
        Action action;
        std::optional<IndexPath> before;
        std::optional<IndexPath> after;
        bool isSection() const { return (before ? before->length() : after->length()) == 1; }
    };

    // The outcome of `resolve`.
    struct Result {
        // Old section → new section; null for a deleted section.
        std::vector<std::optional<std::size_t>> sectionMap;
        // [old section][old row] → the row's index path after the update; null for a row that
        // was deleted, reloaded or lies in a deleted or reloaded section.
        std::vector<std::vector<std::optional<IndexPath>>> rowMap;
        // Rows after the update that need a new cell: inserted, reloaded, or in inserted or
        // reloaded sections (sections given as one-index paths).
        std::set<IndexPath> fresh;

        std::optional<IndexPath> map(const IndexPath& old) const;
    };

    // `rowWord` names the elements in messages ("row", "item"); `viewName` the view ("table
    // view").
    UpdateBatch(std::string rowWord, std::string viewName);

    void insertSections(const std::vector<std::size_t>& sections);
    void deleteSections(const std::vector<std::size_t>& sections);
    void reloadSections(const std::vector<std::size_t>& sections);
    void moveSection(std::size_t from, std::size_t to);
    void insertRows(const std::vector<IndexPath>& paths);
    void deleteRows(const std::vector<IndexPath>& paths);
    void reloadRows(const std::vector<IndexPath>& paths);
    void moveRow(const IndexPath& from, const IndexPath& to);

    bool empty() const { return items_.empty(); }
    const std::vector<Item>& items() const { return items_; }

    // Checks the changes against the section and row counts before and after the update.
    // Throws std::logic_error naming what does not add up.
    Result resolve(const std::vector<std::size_t>& oldCounts, const std::vector<std::size_t>& newCounts) const;

private:
    std::string rowWord_;
    std::string viewName_;
    std::vector<Item> items_;
};

}  // namespace platform::ui
