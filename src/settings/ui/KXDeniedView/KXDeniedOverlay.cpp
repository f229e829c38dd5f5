#include "src/settings/ui/KXDeniedView/KXDeniedOverlay.h"

#include <algorithm>
#include <cctype>

#include "platform/dispatch/Queue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

std::string upperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::shared_ptr<ui::Label> overlayLabel(const std::string& text, const std::optional<ui::Font>& font) {
    auto label = ui::Label::create();
    label->setText(text);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(UIColorF2Theme::colorWithHex(0xD8D8D8));
    if (font) label->setFont(*font);
    label->setNumberOfLines(1);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

}  // namespace

KXDeniedOverlay::KXDeniedOverlay(const ui::Rect& frame) : ui::View(frame) {}

KXDeniedOverlay::~KXDeniedOverlay() = default;

void KXDeniedOverlay::setUp(const std::optional<std::string>& description, const std::shared_ptr<ui::View>& parent,
                            const std::shared_ptr<ui::View>& child) {
    m_parentView = parent;
    m_childView = child;
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);

    if (description) {
        setBackgroundColor(ui::Color::rgb(0.09, 0.09, 0.09, 0.9));
        m_contentView = ui::View::create();
        m_contentView->setBackgroundColor(ui::Color::clear());
        m_descriptionLabel = overlayLabel(upperCased(*description), UIFontF2Theme::F2avenirBlack(15));
        m_unlockLabel = overlayLabel(KXCustomLocalizedStringWithTable("(Tap to Unlock)", {}, "Tap to unlock"),
                                     UIFontF2Theme::F2avenirHeavy(15));
        auto bundle = R2Ezo::bundle();
        m_iconView = ui::ImageView::create(bundle ? bundle->imageNamed("market_data_unlock.png") : nullptr);
        m_contentView->addSubview(m_iconView);
        m_contentView->addSubview(m_descriptionLabel);
        m_contentView->addSubview(m_unlockLabel);
        addSubview(m_contentView);
    }

    m_activityView = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    addSubview(m_activityView);

    std::weak_ptr<KXDeniedOverlay> weakSelf = sharedAs<KXDeniedOverlay>();
    m_tapRecognizer = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer& recognizer) {
        auto self = weakSelf.lock();
        if (!self || recognizer.state() != ui::GestureState::Ended || self->spinnerRunning()) return;
        self->didTap();
    });
    addGestureRecognizer(m_tapRecognizer);
}

bool KXDeniedOverlay::spinnerRunning() const {
    return m_activityView->isAnimating();
}

void KXDeniedOverlay::setSpinnerRunning(bool running) {
    if (running == spinnerRunning()) return;
    if (m_descriptionLabel) m_descriptionLabel->setHidden(running);
    if (running) {
        m_activityView->startAnimating();
        setNeedsLayout();
    } else {
        m_activityView->stopAnimating();
    }
}

void KXDeniedOverlay::showAnimated(bool animated) {
    auto parent = m_parentView.lock();
    if (auto child = m_childView.lock()) {
        setFrame(child->frame());
    } else if (parent) {
        setFrame(parent->bounds());
    }
    ++m_visibilityGeneration;
    if (!superview()) {
        if (!parent) return;
        parent->addSubview(sharedAs<ui::View>());
        setAlpha(0);
    }
    if (auto container = superview()) container->bringSubviewToFront(this);
    if (animated) {
        std::weak_ptr<KXDeniedOverlay> weakSelf = sharedAs<KXDeniedOverlay>();
        ui::View::animate(kFadeDuration, 0, ui::ViewAnimationOptions::CurveEaseIn, [weakSelf] {
            if (auto self = weakSelf.lock()) self->setAlpha(1);
        });
    } else {
        setAlpha(1);
    }
}

void KXDeniedOverlay::hideAnimated(bool animated) {
    auto container = superview();
    if (!container) return;
    setSpinnerRunning(false);
    unsigned generation = ++m_visibilityGeneration;
    if (!animated) {
        setAlpha(0);
        removeFromSuperview();
        return;
    }
    container->bringSubviewToFront(this);
    std::weak_ptr<KXDeniedOverlay> weakSelf = sharedAs<KXDeniedOverlay>();
    ui::View::animate(
        kFadeDuration, 0, ui::ViewAnimationOptions::CurveEaseOut,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->setAlpha(0);
        },
        [weakSelf, generation](bool) {
            auto self = weakSelf.lock();
            // Shown again while fading out: stays.
            if (self && self->m_visibilityGeneration == generation) self->removeFromSuperview();
        });
}

void KXDeniedOverlay::layoutSubviews() {
    ui::View::layoutSubviews();
    ui::Size size = bounds().size;
    if (m_contentView) {
        m_descriptionLabel->sizeToFit();
        m_unlockLabel->sizeToFit();
        ui::Size nameSize = m_descriptionLabel->frame().size;
        ui::Size hintSize = m_unlockLabel->frame().size;
        ui::Size iconSize = m_iconView->frame().size;
        double width = std::max({nameSize.width, hintSize.width, iconSize.width});

        m_iconView->setFrame({centredOffset(width, iconSize.width), 0, iconSize.width, iconSize.height});
        m_descriptionLabel->setFrame({centredOffset(width, nameSize.width), iconSize.height, nameSize.width, nameSize.height});
        m_unlockLabel->setFrame(
            {centredOffset(width, hintSize.width), iconSize.height + nameSize.height, hintSize.width, hintSize.height});
        double height = iconSize.height + nameSize.height + hintSize.height;
        m_contentView->setFrame({centredOffset(size.width, width), centredOffset(size.height, height), width, height});
    }
    // The spinner takes the name's place while it runs; without content, the middle.
    ui::Point centre{size.width / 2, size.height / 2};
    if (m_contentView && !m_contentView->isHidden()) {
        ui::Rect name = m_descriptionLabel->frame();
        ui::Rect content = m_contentView->frame();
        centre = {content.origin.x + name.origin.x + name.size.width / 2, content.origin.y + name.origin.y + name.size.height / 2};
    }
    m_activityView->setCenter(centre);

    // The parent may have added views above the overlay since it was shown.
    std::weak_ptr<KXDeniedOverlay> weakSelf = sharedAs<KXDeniedOverlay>();
    platform::dispatch::Queue::main()->async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        auto container = self->superview();
        if (container && container->subviews().back() != self) container->bringSubviewToFront(self.get());
    });
}
