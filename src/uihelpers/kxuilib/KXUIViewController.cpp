#include "src/uihelpers/kxuilib/KXUIViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextLayout.h"

using namespace platform::ui;

std::shared_ptr<KXUIViewController> KXUIViewController::createWithNibName(std::string layoutName) {
    return std::make_shared<KXUIViewController>(std::move(layoutName));
}

KXUIViewController::KXUIViewController(std::string layoutName) : ViewController(std::move(layoutName)) {}

// Delayed work for the screen is bound weakly, so nothing pending outlives it.
KXUIViewController::~KXUIViewController() = default;

bool KXUIViewController::isPhone() { return platform::Device::current().idiom() != platform::Device::Idiom::Pad; }

void KXUIViewController::init() {
    if (auto image = tabBarImage()) tabBarItemImage_ = image;
    if (isPhone()) {
        m_titleButton = Button::create(ButtonType::Custom);
        m_titleButton->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        m_titleButton->setShowsTouchWhenHighlighted(false);
        const auto& label = m_titleButton->titleLabel();
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.8);
        label->setLineBreakMode(LineBreakMode::TruncateTail);
        label->setFont(Font::boldSystemFont(20));
        navigationItem()->setTitleView(m_titleButton);
    }
    if (auto title = classTitle()) setTitle(*title);
}

void KXUIViewController::setTitle(std::string title) {
    ViewController::setTitle(title);
    if (!isPhone() || !m_titleButton) return;
    m_titleButton->setTitle(title);
    Size limit = m_titleButton->frame().size;
    if (auto navigation = navigationController()) limit = navigation->navigationBar()->frame().size;
    const Size fit = m_titleButton->titleLabel()->sizeThatFits(limit);
    const Rect frame = m_titleButton->frame();
    m_titleButton->setFrame(Rect(frame.origin, Size{fit.width + 50, fit.height + 6}));
}

void KXUIViewController::setTitleHighlightOnTouch(bool highlight) {
    if (isPhone() && m_titleButton) m_titleButton->setShowsTouchWhenHighlighted(highlight);
}

bool KXUIViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    return !isPhone() || orientation == InterfaceOrientation::Portrait;
}

platform::InterfaceOrientationMask KXUIViewController::supportedInterfaceOrientations() const {
    return isPhone() ? platform::InterfaceOrientationMask::Portrait : platform::InterfaceOrientationMask::All;
}

void KXUIViewController::pushDefaultViewController() {
    auto next = defaultViewController();
    if (!next) return;
    if (auto navigation = navigationController()) navigation->pushViewController(next, false);
    if (auto kx = std::dynamic_pointer_cast<KXUIViewController>(next)) kx->pushDefaultViewController();
}
