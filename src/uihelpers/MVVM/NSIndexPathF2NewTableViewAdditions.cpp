/*
 * Casts a list position's row and section to unsigned sizes and passes them on row first.
 */
#include "src/uihelpers/MVVM/NSIndexPathF2NewTableViewAdditions.h"

platform::ui::IndexPath NSIndexPathF2NewTableViewAdditions::mwIndexPathFromHumbleListPosition(F2ListPosition position) {
    return platform::ui::IndexPath::forRow(static_cast<std::size_t>(position.row), static_cast<std::size_t>(position.section));
}
