#pragma once

#include <string>

// Presence of a user, as chat shows it and as the directory look-ups of mail report it.
struct ChatUserStatus {
    enum Value { Unknown = 0, Offline = 1, Online = 2, Away = 3, Idle = 4, Mobile = 5, Private = 6 };

    // The directory's presence words, matched exactly and case-sensitively; anything else is Unknown.
    static Value fromPersonageStatus(const std::string& text);
};
