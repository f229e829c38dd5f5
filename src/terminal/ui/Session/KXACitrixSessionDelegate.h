#pragma once

#include <optional>
#include <string>

class KXACitrixSession;

// Told once when a remote session is over or could not connect, with the text to show (none for
// a normal end). Main thread.
class KXACitrixSessionDelegate {
public:
    virtual ~KXACitrixSessionDelegate() = default;
    virtual void sessionDidEnd(KXACitrixSession& session, const std::optional<std::string>& errorMessage) = 0;
};
