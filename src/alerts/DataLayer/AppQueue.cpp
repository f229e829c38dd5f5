/*
 * Turns a queue's text name into an application id and a dial, writing both members only after
 * every check has passed.
 */
#include "src/alerts/DataLayer/AppQueue.h"

#include <cstdio>
#include <cstring>

namespace DurirUzidido::DataLayer {

bool AppQueue::SetFromString(const std::string& text) {
    char prefix[17] = {};
    char app[9] = {};
    int dial = 0;
    if (std::sscanf(text.c_str(), "%16[^.].%8[^.].%d", prefix, app, &dial) < 3) return false;
    // The cast turns a negative dial into a huge number, so one comparison rejects both ends.
    if (static_cast<unsigned>(dial) > 5u) return false;
    AppId id;
    if (std::strcmp(app, "ALRT") == 0) {
        id = 0;
    } else if (std::strcmp(app, "NLRT") == 0) {
        id = 1;
    } else if (std::strcmp(app, "ECO") == 0) {
        id = 2;
    } else {
        return false;
    }
    appId = id;
    filterDial = dial;
    return true;
}

}  // namespace DurirUzidido::DataLayer
