/*
 * Swaps the top line of the portrait key bar between the yellow keys and the digits. viewDidLoad
 * fetches both views and the toggle button and shows the yellow keys first; each press then hides
 * one view, shows the other and relabels the button through setToggle.
 */
#include "src/terminal/ui/Toolbars/KXAPortraitToolbarViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ui = platform::ui;

namespace {

// Sets both states alike so the title does not change while the button is held down; if the image
// is not found, the background is left as it was.
void setToggle(ui::Button& button, const char* title, const char* image) {
    auto picture = ui::Image::named(image);
    for (const auto state : {ui::ControlState::Normal, ui::ControlState::Highlighted}) {
        button.setTitle(std::string(title), state);
        if (picture) button.setBackgroundImage(picture, state);
    }
}

}  // namespace

std::shared_ptr<KXAPortraitToolbarViewController> KXAPortraitToolbarViewController::create() {
    return std::make_shared<KXAPortraitToolbarViewController>();
}

void KXAPortraitToolbarViewController::viewDidLoad() {
    KXAToolbarViewController::viewDidLoad();
    m_toggleButton = outletAs<ui::Button>("toggleButton");
    m_numbersView = outlet("numbersView");
    m_yellowKeysView = outlet("yellowKeysView");
    if (m_numbersView) m_numbersView->setHidden(true);
    if (m_yellowKeysView) m_yellowKeysView->setHidden(false);
    if (m_toggleButton) {
        for (const auto state : {ui::ControlState::Normal, ui::ControlState::Highlighted}) m_toggleButton->setTitle(std::string("123"), state);
        std::weak_ptr<KXAPortraitToolbarViewController> weakSelf = sharedAs<KXAPortraitToolbarViewController>();
        m_toggleButton->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
            if (auto self = weakSelf.lock()) self->toggleTopLine();
        });
    }
}

bool KXAPortraitToolbarViewController::showsDigits() const { return m_numbersView && !m_numbersView->isHidden(); }

void KXAPortraitToolbarViewController::toggleTopLine() {
    // All three outlets are needed, so a layout lacking one leaves the line as it is.
    if (!m_numbersView || !m_yellowKeysView || !m_toggleButton) return;
    if (!m_yellowKeysView->isHidden()) {
        m_yellowKeysView->setHidden(true);
        m_numbersView->setHidden(false);
        // The title names the line the next press brings: Keys while the digits show, 123 while
        // the yellow keys do.
        setToggle(*m_toggleButton, "Keys", "Alt_keys_yellow_normal.png");
    } else if (!m_numbersView->isHidden()) {
        m_numbersView->setHidden(true);
        m_yellowKeysView->setHidden(false);
        setToggle(*m_toggleButton, "123", "Alt_keys_grey_normal.png");
    }
}
