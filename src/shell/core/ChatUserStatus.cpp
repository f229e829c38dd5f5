/*
 * Translates presence words by comparing them one after another; "online" in lower case, for
 * instance, gives Unknown.
 */
#include "ChatUserStatus.h"

ChatUserStatus::Value ChatUserStatus::fromPersonageStatus(const std::string& text) {
    if (text == "OFFLINE") return Offline;
    if (text == "ONLINE") return Online;
    if (text == "AWAY") return Away;
    if (text == "IDLE") return Idle;
    if (text == "MOBILE") return Mobile;
    if (text == "PRIVATE") return Private;
    return Unknown;
}
