#pragma once

#include "platform/ui/IndexPath.h"
#include "src/uihelpers/core/Collection/F2ListPosition.h"

// Index paths of list positions: the row of a position in its section, as the list-bound table
// shows it.
class NSIndexPathF2NewTableViewAdditions {
public:
    NSIndexPathF2NewTableViewAdditions() = delete;

    static platform::ui::IndexPath mwIndexPathFromHumbleListPosition(F2ListPosition position);
};
