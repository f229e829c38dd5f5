/*
 * Lays a centred label over a view and fades the whole in and out. The hidden flag is the state
 * that counts: showAnimated() acts only while it is set, and an animated hide sets it last. The
 * fade blocks hold the view weakly, so an animation does not keep it alive.
 */
#include "src/uihelpers/MessageViews/F2StatusView.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Label;
using platform::ui::View;

std::shared_ptr<F2StatusView> F2StatusView::statusViewInView(const std::shared_ptr<View>& view) {
    auto status = create();
    status->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    status->setFrame(view->bounds());
    view->addSubview(status);
    return status;
}

// The constructor only styles the label; it is attached here.
std::shared_ptr<F2StatusView> F2StatusView::create() {
    auto view = std::make_shared<F2StatusView>();
    view->addSubview(view->m_messageLabel);
    return view;
}

F2StatusView::F2StatusView() : m_messageLabel(Label::create()) {
    setOpaque(false);
    setBackgroundColor(Color::clear());
    // Without the themed font the label keeps its default one.
    if (auto font = UIFontF2Theme::F2avenirHeavy(17)) m_messageLabel->setFont(*font);
    m_messageLabel->setTextColor(Color::whiteColor());
    m_messageLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    m_messageLabel->setBackgroundColor(Color::clear());
}

void F2StatusView::showAnimated(bool animated) {
    if (!isHidden()) return;
    setHidden(false);
    if (!animated) {
        setAlpha(1);
        return;
    }
    // A hide without animation leaves alpha at 1, so it is reset here to let the fade start from
    // nothing.
    setAlpha(0);
    std::weak_ptr<F2StatusView> weakSelf = std::static_pointer_cast<F2StatusView>(shared_from_this());
    View::animate(kFadeDuration, [weakSelf] {
        if (auto self = weakSelf.lock()) self->setAlpha(1);
    });
}

void F2StatusView::hideAnimated(bool animated) {
    if (!animated) {
        setHidden(true);
        return;
    }
    std::weak_ptr<F2StatusView> weakSelf = std::static_pointer_cast<F2StatusView>(shared_from_this());
    View::animate(
        kFadeDuration,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->setAlpha(0);
        },
        [weakSelf](bool) {
            // Hiding waits for the end, since a hidden view would not show its fade.
            if (auto self = weakSelf.lock()) self->setHidden(true);
        });
}

void F2StatusView::layoutSubviews() {
    View::layoutSubviews();
    m_messageLabel->sizeToFit();
    const auto size = bounds().size;
    m_messageLabel->setCenter({size.width / 2, size.height / 2});
    // Centring can give fractions: a label 101 wide in a view 320 wide starts at 109.5. Whole
    // coordinates keep the text sharp.
    m_messageLabel->setFrame(m_messageLabel->frame().integral());
}
