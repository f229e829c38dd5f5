#pragma once

#include <string>

namespace platform::ui {
struct Color;
}

// What a status bar shows: the chat, mail and connection icons and one transient message line.
// The shell's status bar implements it; F2StatusBarController feeds it.
class F2StatusBarDisplay {
public:
    virtual ~F2StatusBarDisplay() = default;
    // 0 on, 1 out, 2 new activity, 3 read.
    virtual void setZQIcon(int icon) = 0;
    // 0 off, 2 on, 3 read (1 also shows off).
    virtual void setMessageIcon(int icon) = 0;
    // 0 online, 1 connecting, 2 offline.
    virtual void setConnectionIcon(int icon, bool animated) = 0;
    // A transient message in `colour`, without image, replacing the one shown; it goes by itself
    // after `duration` seconds unless replaced or removed earlier.
    virtual void showMessage(const std::string& text, const platform::ui::Color& colour, double duration) = 0;
    // The same with an activity indicator beside the text.
    virtual void showActivityMessage(const std::string& text, double duration) = 0;
    virtual void removeMessage(bool animated) = 0;
};
