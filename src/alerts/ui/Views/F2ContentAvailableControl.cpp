/*
 * Drives a floating button that announces newly arrived alerts. updateCount adds to a running
 * total, rewrites the text, resizes and centres the button and makes it transparent; an animated
 * setHidden then slides it in or out and can schedule its own hiding. layoutSubviews centres the
 * label and puts the arrow beside it. Hiding with animation resets the total, so the next batch
 * counts from zero.
 */
#include "src/alerts/ui/Views/F2ContentAvailableControl.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

F2ContentAvailableControl::F2ContentAvailableControl() : Button(ButtonType::Custom, {0, 0, 100, 30}) {}

// Label and arrow are made here, not in the constructor, and the other methods use them unchecked.
// A control built directly needs setLabel and setArrow first.
std::shared_ptr<F2ContentAvailableControl> F2ContentAvailableControl::initWithYPosition(double y) {
    auto control = std::make_shared<F2ContentAvailableControl>();
    control->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    control->m_label = Label::create(Rect{0, 0, 100, 30});
    control->m_label->setBackgroundColor(Color::clear());
    control->m_label->setFont(F2ACUI::font(F2GlobalUIFont::ah11(), 11));
    control->m_label->setTextColor(F2GlobalUIColor::white());
    control->m_label->setTextAlignment(TextAlignment::Center);
    control->m_label->setLineBreakMode(LineBreakMode::WordWrap);
    control->addSubview(control->m_label);
    const auto bundle = R2Ezo::bundle();
    control->m_arrow = ImageView::create(bundle ? bundle->imageNamed("global_ic_arrow_up.png") : nullptr);
    control->addSubview(control->m_arrow);
    control->m_arrow->setCenter(control->m_label->center());
    // The label's centre is at y 15, so the arrow's lands at 17. layoutSubviews moves the arrow
    // only sideways.
    F2Utils::setCenterY(control->m_arrow.get(), F2Utils::centerY(control->m_arrow.get()) + 2);
    control->setBackgroundColor(UIColorF2Theme::F2gray6());
    control->layer()->setBorderWidth(1);
    control->layer()->setBorderColor(UIColorF2Theme::F2gray6());
    control->layer()->setCornerRadius(7);
    control->m_originalTop = y;
    return control;
}

void F2ContentAvailableControl::updateCount(int n) {
    if (n < 1) return;
    // Counts accumulate between clears: updates of 1 and then 3 give "4 new alerts".
    m_count += n;
    if (m_count < 1) return;
    if (m_count == 1) {
        m_label->setText(F2ACUI::localized("1 new alert"));
    } else {
        const std::string format = F2ACUI::localized("%1$i new alerts");
        std::string text = format;
        const auto at = text.find("%1$i");
        // Replaces the four characters of the placeholder wherever a translation puts them; a text
        // without it is shown as it is.
        if (at != std::string::npos) text.replace(at, 4, std::to_string(m_count));
        m_label->setText(text);
    }
    const auto size = frame().size;
    // A fitting box that is not positive sets no limit (a new control is narrower than the margins).
    const double boxWidth = size.width - 240 > 0 ? size.width - 240 : 0;
    const double boxHeight = size.height - 20 > 0 ? size.height - 20 : 0;
    const auto fitting = m_label->sizeThatFits({boxWidth, boxHeight});
    auto rect = frame();
    rect.size = {fitting.width + 40, fitting.height};
    const double superWidth = superview() ? superview()->bounds().size.width : rect.size.width;
    // Centres in the superview: 320 wide with a button of 120 gives x = 100. Without a superview x
    // becomes 0.
    rect.origin.x = (superWidth - rect.size.width) * 0.5;
    setFrame(rect);
    // Must follow setFrame, because suggestedheight measures against the new frame width.
    F2Utils::setHeight(this, suggestedheight());
    setAlpha(0);
}

// Height of the text at the current width plus 20 of padding. A frame of 160 gives 160 - 260,
// below zero, so the width is passed as 0.
double F2ContentAvailableControl::suggestedheight() const {
    const double width = frame().size.width - 260 > 0 ? frame().size.width - 260 : 0;
    return m_label->sizeThatFits({width, std::numeric_limits<double>::max()}).height + 20;
}

void F2ContentAvailableControl::layoutSubviews() {
    Button::layoutSubviews();
    const auto size = bounds().size;
    const double boxWidth = size.width - 260 > 0 ? size.width - 260 : 0;
    const double boxHeight = size.height - 20 > 0 ? size.height - 20 : 0;
    const auto fitting = m_label->sizeThatFits({boxWidth, boxHeight});
    const double scale = Screen::main().scale();
    // Rounds to whole device pixels to keep the text sharp: at scale 2, a width of 101 and a text
    // of 50 give round(51) / 2 = 25.5.
    m_label->setFrame({std::round(scale * (size.width - fitting.width) * 0.5) / scale, std::round(scale * (size.height - fitting.height) * 0.5) / scale,
                       fitting.width, fitting.height});
    F2Utils::setRight(m_arrow.get(), F2Utils::left(m_label.get()));
    // The arrow is placed against the centred label first, then the label moves right. With its
    // left at 30 and an arrow 12 wide, the arrow covers 18 to 30 and the label starts at 40.
    if (!m_arrow->isHidden()) F2Utils::setLeft(m_label.get(), F2Utils::left(m_label.get()) + F2Utils::width(m_arrow.get()) - 2);
}

void F2ContentAvailableControl::setHidden(bool hidden, bool animated, bool autohide, bool showArrow) {
    // The plain path changes visibility alone: count, alpha, arrow and autohide are left as they
    // are.
    if (!animated) {
        Button::setHidden(hidden);
        return;
    }
    // Needs a control owned by a shared_ptr. The strong reference keeps it alive until the
    // animation and the two-second timer are done.
    auto self = std::static_pointer_cast<F2ContentAvailableControl>(shared_from_this());
    const auto scheduleHide = [self, showArrow] {
        // Passes autohide as false, so the delayed hide does not schedule another.
        platform::RunLoop::main().performAfter(2.0, [self, showArrow] { self->setHidden(true, true, false, showArrow); });
    };
    if (hidden) {
        m_count = 0;
        View::animate(0.3, [self] {
            self->setAlpha(0);
            // Ends fully above the superview: a top of 10 and a height of 34 give -44.
            F2Utils::setTop(self.get(), -(self->m_originalTop + self->frame().size.height));
        }, [self](bool) {
            // Hidden only once the slide has ended. Alpha then returns to its shown value, so a
            // later plain show is visible.
            self->Button::setHidden(true);
            self->setAlpha(kShownAlpha);
            self->m_arrow->setHidden(true);
            self->setNeedsLayout();
        });
        return;
    }
    if (isHidden()) {
        // The start state is set outside the animation block, so the slide begins transparent and
        // above the edge.
        setAlpha(0);
        Button::setHidden(false);
        F2Utils::setTop(this, -(m_originalTop + frame().size.height));
        m_arrow->setHidden(!showArrow);
        setNeedsLayout();
        View::animate(0.3, [self] {
            self->setAlpha(kShownAlpha);
            F2Utils::setTop(self.get(), self->m_originalTop);
        }, [scheduleHide, autohide](bool) {
            if (autohide) scheduleHide();
        });
        return;
    }
    // Already on screen, so no slide; this restores the alpha that updateCount set to 0.
    setAlpha(kShownAlpha);
    Button::setHidden(false);
    if (autohide) scheduleHide();
}
