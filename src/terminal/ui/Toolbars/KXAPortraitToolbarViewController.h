#pragma once

#include <memory>

#include "src/terminal/ui/Toolbars/KXAToolbarViewController.h"

// The two-line key bar of portrait: the top line switches between the yellow function keys and
// the digits ("123" / "Keys"); the bottom line holds home, the terminal's keys, cut-copy-paste,
// the options and the network indicator. Main thread.
class KXAPortraitToolbarViewController : public KXAToolbarViewController {
public:
    static constexpr const char* kLayoutName = "KXAPortraitToolbar";
    static std::shared_ptr<KXAPortraitToolbarViewController> create();
    KXAPortraitToolbarViewController() : KXAToolbarViewController(kLayoutName) {}

    void viewDidLoad() override;
    void toggleTopLine();
    bool showsDigits() const;
    const std::shared_ptr<platform::ui::Button>& toggleButton() const { return m_toggleButton; }

private:
    std::shared_ptr<platform::ui::Button> m_toggleButton;
    std::shared_ptr<platform::ui::View> m_numbersView;
    std::shared_ptr<platform::ui::View> m_yellowKeysView;
};
