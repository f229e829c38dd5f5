#pragma once

#include <cstdint>
#include <string>

class KXAToolbarViewController;

// What the terminal's bars ask of the session (its keyboard manager): a key action by name, a
// character key, a function key, the keyboard, home and the options' screens. Main thread.
class KXAToolbarDelegate {
public:
    virtual ~KXAToolbarDelegate() = default;
    virtual void toolbarWithSelector(KXAToolbarViewController& bar, const std::string& action) = 0;
    virtual void toolbarWithKey(KXAToolbarViewController& bar, std::uint16_t character, std::int32_t virtualKey) = 0;
    virtual void toolbarYellowKeyPress(KXAToolbarViewController& bar, int number) = 0;
    virtual void toolbarKeyboardUpPress(KXAToolbarViewController& bar) = 0;
    virtual void toolbarGoHome(KXAToolbarViewController& bar) = 0;
    virtual void toolbarShowHelp(KXAToolbarViewController& bar) = 0;
    virtual void toolbarShowNetworkStats(KXAToolbarViewController& bar) = 0;
    virtual void toolbarShowSettings(KXAToolbarViewController& bar) = 0;
};
