#pragma once

#include <memory>

#include "src/terminal/ui/Toolbars/KXAToolbarViewController.h"

// The slim bar of landscape while the keyboard is away: home, cut-copy-paste, the options, the
// network indicator and the keyboard button that brings the keyboard up. Main thread.
class KXALandscapeNavbarViewController : public KXAToolbarViewController {
public:
    static constexpr const char* kLayoutName = "KXALandscapeNavbar";
    static std::shared_ptr<KXALandscapeNavbarViewController> create();
    KXALandscapeNavbarViewController() : KXAToolbarViewController(kLayoutName) {}
    void keyboardPress() override;
};
