/*
 * Formats a list position as text with both numbers in decimal.
 */
#include "src/uihelpers/core/Collection/F2ListPosition.h"

std::string NSStringFromF2ListPosition(F2ListPosition position) {
    return "{section: " + std::to_string(position.section) + ", row: " + std::to_string(position.row) + "}";
}
