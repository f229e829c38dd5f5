#pragma once

#include <functional>
#include <memory>

#include "src/terminal/ui/Toolbars/KXAToolbarViewController.h"

// The one-line key bar of landscape, above the keyboard (or at the bottom with a hardware
// keyboard); its keyboard button puts the keyboard away. Main thread.
class KXALandscapeToolbarViewController : public KXAToolbarViewController {
public:
    static constexpr const char* kLayoutName = "KXALandscapeToolbar";
    static std::shared_ptr<KXALandscapeToolbarViewController> create();
    KXALandscapeToolbarViewController() : KXAToolbarViewController(kLayoutName) {}
    void keyboardPress() override;
    // How the bar puts the keyboard away (the session's keyboard manager, on the main thread).
    void setHideKeyboard(std::function<void()> hide) { m_hideKeyboard = std::move(hide); }

private:
    std::function<void()> m_hideKeyboard;
};
