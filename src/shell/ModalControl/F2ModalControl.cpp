#include "src/shell/ModalControl/F2ModalControl.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;

namespace {

std::shared_ptr<F2ModalControl>& visible() {
    static std::shared_ptr<F2ModalControl> control;
    return control;
}

F2ModalControl::HostProvider& hostProvider() {
    static F2ModalControl::HostProvider provider;
    return provider;
}

bool modalControlIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

void F2ModalControl::setHostProvider(HostProvider provider) {
    hostProvider() = std::move(provider);
}

F2ModalControl::F2ModalControl() = default;

F2ModalControl::~F2ModalControl() = default;

std::shared_ptr<F2ModalControl> F2ModalControl::create(const std::shared_ptr<ui::View>& control, const std::optional<std::string>& title,
                                                       const std::optional<std::string>& negativeButtonTitle,
                                                       const std::optional<std::string>& positiveButtonTitle) {
    auto panel = std::make_shared<F2ModalControl>();
    panel->build(control, title, negativeButtonTitle, positiveButtonTitle);
    return panel;
}

void F2ModalControl::build(const std::shared_ptr<ui::View>& control, const std::optional<std::string>& title,
                           const std::optional<std::string>& negativeButtonTitle, const std::optional<std::string>& positiveButtonTitle) {
    ui::Size size = control ? control->frame().size : ui::Size{};
    setFrame({0, 0, size.width, size.height + kToolbarHeight});
    m_controlView = control;

    m_toolbarView = ui::ImageView::create(KXTheme::theme() ? KXTheme::theme()->imageForGlobalToolbar() : nullptr);
    m_toolbarView->setFrame({0, 0, size.width, kToolbarHeight});
    m_toolbarView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
    m_toolbarView->setUserInteractionEnabled(true);

    positiveButton = createButtonWithTitle(positiveButtonTitle.value_or(kDefaultPositiveTitle), kToolbarHeight,
                                           &F2ModalControl::didTapPositiveButton, true);
    m_toolbarView->addSubview(positiveButton);
    if (negativeButtonTitle) {
        negativeButton = createButtonWithTitle(*negativeButtonTitle, kToolbarHeight, &F2ModalControl::didTapNegativeButton, false);
        m_toolbarView->addSubview(negativeButton);
    }
    if (title) {
        titleLabel = ui::Label::create();
        titleLabel->setBackgroundColor(ui::Color::clear());
        titleLabel->setTextColor(ui::Color::whiteColor());
        titleLabel->setText(*title);
        titleLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
        titleLabel->setTextAlignment(ui::TextAlignment::Center);
        m_toolbarView->addSubview(titleLabel);
    }
    addSubview(m_toolbarView);
    if (control) {
        ui::Rect frame = control->frame();
        frame.origin.y = kToolbarHeight;
        control->setFrame(frame);
        addSubview(control);
    }
}

std::shared_ptr<ui::Button> F2ModalControl::createButtonWithTitle(const std::string& title, double containerHeight,
                                                                 void (F2ModalControl::*action)(), bool isPositive) {
    auto button = ui::Button::create(ui::ButtonType::Custom, {0, 0, 55, 30});
    button->setTitle(title);
    if (F2DeviceSystemMajorVersion() >= 7) {
        auto theme = KXTheme::theme();
        if (theme) {
            if (auto font = theme->chromeButtonTitleAttributes().font) button->titleLabel()->setFont(*font);
        }
        ui::Color colour = isPositive ? UIColorF2Theme::F2blue4() : UIColorF2Theme::F2gray4();
        button->setTitleColor(colour);
        button->setTitleColor(colour.withAlpha(0.6), ui::ControlState::Highlighted);
        if (theme) button->setTitleColor(theme->chromeButtonTitleDisabledColor(), ui::ControlState::Disabled);
    } else {
        // The older system's raised buttons: blue for the positive one, black for the negative.
        const char* normal = isPositive ? "global_btn_blue_8_1_8_normal.png" : "global_btn_black_8_1_8_normal.png";
        const char* pressed = isPositive ? "global_btn_blue_8_1_8_selected.png" : "global_btn_black_8_1_8_selected.png";
        if (const auto bundle = R2Ezo::bundle()) {
            const ui::EdgeInsets caps{8, 4, 8, 4};
            if (auto image = bundle->imageNamed(normal)) button->setBackgroundImage(image->stretchable(caps));
            if (auto image = bundle->imageNamed(pressed))
                button->setBackgroundImage(image->stretchable(caps), ui::ControlState::Highlighted);
        }
        button->titleLabel()->setFont(ui::Font::boldSystemFont(13));
    }
    button->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleHeight);
    double scale = ui::Screen::main().scale();
    ui::Rect frame = button->frame();
    frame.origin.y = std::round(((containerHeight - frame.height()) / 2) * scale) / scale;
    button->setFrame(frame);
    std::weak_ptr<F2ModalControl> weakSelf = sharedAs<F2ModalControl>();
    button->addAction(ui::ControlEvents::TouchUpInside, [weakSelf, action](ui::Control&, const ui::Event*) {
        if (auto self = weakSelf.lock()) (self.get()->*action)();
    });
    return button;
}

void F2ModalControl::layoutSubviews() {
    View::layoutSubviews();
    double stripWidth = m_toolbarView ? m_toolbarView->bounds().width() : 0;
    ui::Rect positive = positiveButton->frame();
    positive.origin.x = stripWidth - 12 - positive.width();
    positiveButton->setFrame(positive);
    if (negativeButton) {
        ui::Rect negative = negativeButton->frame();
        negative.origin.x = 12;
        negativeButton->setFrame(negative);
    }
    if (titleLabel) {
        double left = std::max(negativeButton ? negativeButton->frame().x() + negativeButton->frame().width() : 0.0, positive.width());
        titleLabel->setFrame({left, 0, stripWidth - 2 * left, m_toolbarView->bounds().height()});
    }
}

// --- Presenting.

std::shared_ptr<F2ModalControl> F2ModalControl::presentControl(const std::shared_ptr<ui::View>& control, bool animated,
                                                               std::weak_ptr<F2ModalControlDelegate> delegate) {
    auto panel = create(control);
    panel->setDelegate(std::move(delegate));
    panel->presentAnimated(animated);
    return panel;
}

std::shared_ptr<F2ModalControl> F2ModalControl::presentControl(const std::shared_ptr<ui::View>& control, bool animated,
                                                               std::weak_ptr<F2ModalControlDelegate> delegate,
                                                               const std::optional<std::string>& title,
                                                               const std::optional<std::string>& negativeButtonTitle,
                                                               const std::optional<std::string>& positiveButtonTitle) {
    return presentControl(control, nullptr, animated, std::move(delegate), title, negativeButtonTitle, positiveButtonTitle);
}

std::shared_ptr<F2ModalControl> F2ModalControl::presentControl(const std::shared_ptr<ui::View>& control,
                                                               const std::shared_ptr<ui::View>& fromView, bool animated,
                                                               std::weak_ptr<F2ModalControlDelegate> delegate,
                                                               const std::optional<std::string>& title,
                                                               const std::optional<std::string>& negativeButtonTitle,
                                                               const std::optional<std::string>& positiveButtonTitle) {
    auto panel = create(control, title, negativeButtonTitle, positiveButtonTitle);
    panel->setDelegate(std::move(delegate));
    panel->setFromView(fromView);
    panel->presentAnimated(animated);
    return panel;
}

std::shared_ptr<F2ModalControl> F2ModalControl::presentControlWillDismiss(const std::shared_ptr<ui::View>& control,
                                                                          const std::shared_ptr<ui::View>& fromView, bool animated,
                                                                          WillDismiss willDismiss) {
    auto panel = create(control);
    panel->setWillDismiss(std::move(willDismiss));
    panel->setFromView(fromView);
    panel->presentAnimated(animated);
    return panel;
}

std::shared_ptr<F2ModalControl> F2ModalControl::visibleControl() {
    return visible();
}

void F2ModalControl::didDimissModalControl(const F2ModalControl& control) {
    if (visible().get() == &control) visible().reset();
}

std::shared_ptr<ui::View> F2ModalControl::host() const {
    if (modalControlIsPad()) return m_fromView;
    if (hostProvider()) {
        if (auto provided = hostProvider()()) return provided;
    }
    return ui::Window::keyWindow();
}

void F2ModalControl::presentAnimated(bool animated) {
    auto self = sharedAs<F2ModalControl>();
    if (auto previous = visible(); previous && previous != self) previous->dismissAnimated(animated);
    visible() = self;
    if (auto delegate = m_delegate.lock()) delegate->modalControlWillAppear(*this, animated);
    auto hostView = host();
    if (!hostView) return;
    ui::Rect frame = this->frame();
    frame.size.width = hostView->bounds().width();
    frame.origin.y = hostView->bounds().height();
    setFrame(frame);
    hostView->addSubview(self);
    ui::Rect shown = frame;
    shown.origin.y = hostView->bounds().height() - frame.height();
    ui::View::animate(kSlideDuration, 0, ui::ViewAnimationOptions::CurveEaseOut, [self, shown] { self->setFrame(shown); });
}

void F2ModalControl::dismissAnimated(bool animated) {
    auto self = sharedAs<F2ModalControl>();
    if (visible() != self) return;
    if (auto delegate = m_delegate.lock()) delegate->modalControlWillDismiss(*this, animated);
    if (m_willDismiss) m_willDismiss();
    auto hostView = host();
    ui::Rect gone = frame();
    if (hostView) gone.origin.y = hostView->bounds().height();
    ui::View::animate(
        kSlideDuration, 0, ui::ViewAnimationOptions::CurveEaseOut, [self, gone] { self->setFrame(gone); },
        [self](bool) {
            didDimissModalControl(*self);
            self->removeFromSuperview();
        });
}

void F2ModalControl::didTapPositiveButton() {
    if (auto delegate = m_delegate.lock()) delegate->modalControlDidTapPositiveButton(*this);
    dismissAnimated(true);
}

void F2ModalControl::didTapNegativeButton() {
    if (auto delegate = m_delegate.lock()) delegate->modalControlDidTapNegativeButton(*this);
    dismissAnimated(true);
}
