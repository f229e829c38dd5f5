/*
 * Names a state by its place in a table, so the order is the numbering: 0 is NotStarted, 6
 * Succeeded.
 */
#include "src/upload/F2FileUploadState.h"

std::optional<std::string> stringFromF2FileUploadState(int state) {
    static constexpr const char* names[] = {"NotStarted", "Starting",     "Waiting",   "Uploading", "Paused",
                                            "Disconnected", "Succeeded", "Failed",    "TooLarge",  "Rejected"};
    if (state < 0 || state > 9) return std::nullopt;
    return std::string(names[state]);
}
