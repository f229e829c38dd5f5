#pragma once

#include <optional>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

// One change of a batch update, as the layout hears of it in prepareForCollectionViewUpdates.
// Item changes carry {section, item} paths; section changes one-index paths ({section}).
// Deletions and reloads name the element before the update, insertions after it, moves both.
struct CollectionViewUpdateItem {
    enum class Action { Insert = 0, Delete = 1, Reload = 2, Move = 3, None = 4 };

    Action updateAction = Action::None;
    std::optional<IndexPath> indexPathBeforeUpdate;
    std::optional<IndexPath> indexPathAfterUpdate;

    bool isSectionOperation() const {
        const auto& p = indexPathBeforeUpdate ? indexPathBeforeUpdate : indexPathAfterUpdate;
        return p && p->length() == 1;
    }
};

}  // namespace platform::ui
