/*
 * Lays out a strip of four equal buttons from one constant table and reports each press to the
 * delegate as an action string. A button carries only its tag: the tap closure hands it to
 * buttonPressed, which looks it up in the same table and forwards that entry's action. The closure
 * holds the controller weakly and the controller holds the delegate weakly, so a tap after either
 * is gone does nothing.
 */
#include "platform/remotedesktop/ui/CutCopyViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

namespace platform::remotedesktop {

namespace ui = platform::ui;

namespace {

struct CutCopyButton {
    long tag;
    const char* title;
    const char* action;
};
constexpr CutCopyButton kButtons[] = {{1, "Cut", CutCopyViewController::kCutAction},
                                      {2, "Copy", CutCopyViewController::kCopyAction},
                                      {3, "Paste", CutCopyViewController::kPasteAction},
                                      {4, "Undo", CutCopyViewController::kUndoAction}};

}  // namespace

std::shared_ptr<CutCopyViewController> CutCopyViewController::create() { return std::make_shared<CutCopyViewController>(); }

void CutCopyViewController::loadView() {
    auto root = ui::View::create({0, 0, kButtonWidth * 4, kButtonHeight});
    root->setBackgroundColor(ui::Color(0.15, 0.15, 0.17, 1));
    root->setAccessibilityIdentifier("terminal.cutCopy");
    // A strong capture would let the button's own closure keep the controller alive.
    std::weak_ptr<CutCopyViewController> weakSelf = sharedAs<CutCopyViewController>();
    double x = 0;
    for (const auto& entry : kButtons) {
        auto button = ui::Button::create(entry.title, ui::ButtonType::System);
        button->setFrame({x, 0, kButtonWidth, kButtonHeight});
        button->setTag(entry.tag);
        button->setTitleColor(ui::Color(1, 1, 1, 1));
        button->addAction(ui::ControlEvents::TouchUpInside, [weakSelf, tag = entry.tag](ui::Control&, const ui::Event*) {
            if (auto self = weakSelf.lock()) self->buttonPressed(tag);
        });
        root->addSubview(button);
        // Left edges fall at 0, 80, 160 and 240, which fills the 320-wide root; its width assumes
        // exactly four table entries.
        x += kButtonWidth;
    }
    setView(root);
}

void CutCopyViewController::buttonPressed(long tag) {
    for (const auto& entry : kButtons) {
        if (entry.tag != tag) continue;
        if (auto delegate = delegate_.lock()) delegate->cutCopyAction(*this, entry.action);
        return;
    }
}

}  // namespace platform::remotedesktop
