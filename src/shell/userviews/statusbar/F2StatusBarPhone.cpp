/*
 * Lays out a strip in which the logo and the message take turns on the left and the connection
 * icons stand at the right. setup places the parts relative to one another; updateDisplayAnimated
 * then chooses between logo and message and fits the label to the space left. The connection is
 * shown apart from that, by the alpha of two icons lying on the same spot, so a change of
 * connection does not lay out the message again.
 */
#include "src/shell/userviews/statusbar/F2StatusBarPhone.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimation.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;
using platform::ui::ViewAnimationOptions;

namespace {

constexpr double kFadeDuration = 0.2;
constexpr double kPulseDuration = 0.7;
constexpr double kLabelGap = 5;
constexpr double kUpdatedLabelGap = 10;

constexpr AutoresizingMask kRightIconMask = AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                                            AutoresizingMask::FlexibleBottomMargin;

// The frame stays as it was, so the image's own size does not affect the layout built on it.
void setImageKeepingFrame(platform::ui::ImageView& view, const char* name) {
    view.setImage(platform::ui::Image::named(name));
}

}  // namespace

std::shared_ptr<F2StatusBarPhone> F2StatusBarPhone::statusBarWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2AppStackController>& appStack) {
    (void)userContext;
    return build<F2StatusBarPhone>(appStack);
}

void F2StatusBarPhone::setup() {
    F2StatusBar::setup();
    const Rect barBounds = bounds();
    auto background = platform::ui::Image::named("global_statusbar_BG.png");
    if (background) background = background->stretchable({0, 0, 0, 0});
    m_backgroundView->setImage(background);
    if (background) {
        const double height = background->size().height;
        // Aligned to the bottom at the image's own height: a 23-point image on a 20-point bar
        // starts at y = -3.
        m_backgroundView->setFrame({0, barBounds.height() - height, barBounds.width(), height});
    }

    auto logo = platform::ui::Image::named("global_statusbar_ic_kxlogo.png");
    m_logoView = platform::ui::ImageView::create(
        Rect{0, 0, logo ? logo->size().width : 0, logo ? logo->size().height : 0});
    m_logoView->setImage(logo);
    m_logoView->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                                    AutoresizingMask::FlexibleBottomMargin);
    setImageKeepingFrame(*m_iconMsg, "global_statusbar_ic_msg_off.png");
    m_iconMsg->setAutoresizingMask(kRightIconMask);
    setImageKeepingFrame(*m_iconZq, "global_statusbar_ic_zq_out.png");
    m_iconZq->setAutoresizingMask(kRightIconMask);

    // Takes its place from m_iconZq's left edge, so that frame must be settled by now. The label
    // widths below depend on this icon in turn.
    m_iconConnected = platform::ui::ImageView::create(
        Rect{m_iconZq->frame().minX() - kIconSide, 0, kIconSide, kIconSide});
    setImageKeepingFrame(*m_iconConnected, "global_statusbar_ic_online.png");
    m_iconConnected->setAutoresizingMask(kRightIconMask);
    // Both icons share one frame; setConnectionIcon switches between them by alpha.
    m_iconConnecting = platform::ui::ImageView::create(m_iconConnected->frame());
    setImageKeepingFrame(*m_iconConnecting, "global_statusbar_ic_connecting.png");
    m_iconConnecting->setAutoresizingMask(kRightIconMask);

    const double updatedLeft = m_logoView->frame().maxX() + kUpdatedLabelGap;
    // Fills the space between logo and icons with 10 points free at both ends: a logo ending at 60
    // and icons starting at 260 give x = 70 and width 180.
    m_updatedLabel = platform::ui::Label::create(
        Rect{updatedLeft, 0, m_iconConnecting->frame().minX() - updatedLeft - kUpdatedLabelGap, barBounds.height()});
    m_updatedLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    m_updatedLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleWidth |
                                        AutoresizingMask::FlexibleHeight);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) m_updatedLabel->setFont(*font);
    m_updatedLabel->setTextColor(UIColorF2Theme::F2gray3());
    m_updatedLabel->setBackgroundColor(Color::clear());
    m_updatedLabel->setHidden(true);
    m_updatedLabel->setAdjustsFontSizeToFitWidth(true);

    Rect label = m_messageLabel->frame();
    label.size.width = m_iconConnected->frame().minX() - label.x();
    m_messageLabel->setFrame(label);
    m_messageLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleRightMargin |
                                        AutoresizingMask::FlexibleHeight);

    m_contentView->addSubview(m_logoView);
    m_contentView->addSubview(m_updatedLabel);
    m_contentView->addSubview(m_iconConnected);
    m_contentView->addSubview(m_iconConnecting);
    // Needed at the end, because a call made before the logo existed returned without doing
    // anything.
    updateDisplayAnimated(false);
}

void F2StatusBarPhone::setLastUpdateTime(std::optional<platform::Date> time) {
    F2StatusBar::setLastUpdateTime(time);
    // No time clears the text; whether the label is seen is up to showLastUpdateTime.
    m_updatedLabel->setText(time ? NSDateKXAdditions::lastUpdatedString(*time) : std::string{});
}

void F2StatusBarPhone::showLastUpdateTime(bool show, bool animated) {
    m_updatedLabel->setHidden(!show);
    updateDisplayAnimated(animated);
}

void F2StatusBarPhone::updateDisplayAnimated(bool animated) {
    if (!m_logoView) return;  // still being built
    // Runs first, so that the branch below has the last word on what is hidden.
    showMessageParts();
    if (m_hideMessages || !m_message) {
        m_logoView->setHidden(false);
        m_messageLabel->setHidden(true);
        m_imageView->setHidden(true);
        m_spinnerView->stopAnimating();
    } else {
        m_logoView->setHidden(true);
    }
    Rect label = m_messageLabel->frame();
    // Without picture or spinner the text moves into their place. With the image view from 10 to
    // 26 it then starts at 15, otherwise at 31, and it ends at the connection icon either way.
    label.origin.x = (!m_image && !m_activity ? m_imageView->frame().minX() : m_imageView->frame().maxX()) + kLabelGap;
    label.size.width = m_iconConnected->frame().minX() - label.x();
    m_messageLabel->setFrame(label);
    if (animated) addFade(*m_contentView, kFadeDuration);
}

void F2StatusBarPhone::setConnectionIcon(int state, bool animated) {
    (void)animated;
    // The closures hold the icons themselves, so these stay valid even if the bar goes first.
    auto connected = m_iconConnected;
    auto connecting = m_iconConnecting;
    // The image name is kept as a bare pointer for the completion, which can run after this method
    // has returned. It must therefore be a string that lives on, as literals do.
    auto settle = [connected, connecting](const char* image) {
        // A settled state ends the connecting pulse, which would otherwise repeat for ever: an
        // animation without duration adds none to replace it.
        connected->layer()->removeAnimation("opacity");
        connecting->layer()->removeAnimation("opacity");
        View::animate(
            0, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::AllowUserInteraction,
            [connected, connecting] {
                connected->setAlpha(1);
                connecting->setAlpha(0);
            },
            [connected, image](bool) { connected->setImage(platform::ui::Image::named(image)); });
    };
    switch (state) {
        case 0: settle("global_statusbar_ic_online.png"); break;
        case 1:
            // Each half takes 0.7 s, so a full pulse lasts 1.4 s, and it goes on until a settled
            // state removes it.
            View::animate(kPulseDuration, 0,
                          ViewAnimationOptions::Repeat | ViewAnimationOptions::Autoreverse |
                              ViewAnimationOptions::AllowUserInteraction,
                          [connected, connecting] {
                              connected->setAlpha(0.8);
                              connecting->setAlpha(1);
                          });
            break;
        case 2: settle("global_statusbar_ic_offline.png"); break;
        // Unknown states leave the icons, and a running pulse, as they are.
        default: break;
    }
}
