#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Image;
}

// What the rest of the application reads of the running session's engine: its last error text
// and the desktop's current picture. Both come from the engine's application object (the session
// screen while its session runs), so a session that ended has neither.
class ICAEngineBridge {
public:
    ICAEngineBridge() = delete;
    static std::string global_error_string();
    static std::shared_ptr<platform::ui::Image> getSessionBitmap();
};
