/*
 * Builds a fixed-size grey box around a given centre point, holding one two-line label that is
 * measured and centred again on each layout pass. showWithContainer only adds the insertion to
 * what create does.
 */
#include "src/home/hints/F2EducationTurnedOffMessageView.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2EducationTurnedOffMessageView> F2EducationTurnedOffMessageView::showWithContainer(
    const std::shared_ptr<platform::ui::View>& container, platform::ui::Point centre) {
    // With a null container the box is still built and returned, attached to nothing.
    auto message = create(centre);
    if (container) container->addSubview(message);
    return message;
}

std::shared_ptr<F2EducationTurnedOffMessageView> F2EducationTurnedOffMessageView::create(platform::ui::Point centre) {
    std::shared_ptr<F2EducationTurnedOffMessageView> view(new F2EducationTurnedOffMessageView());
    // The frame is worked back from the centre: (400, 300) gives an origin of (250, 250) for the
    // 300 by 100 box.
    view->setFrame({centre.x - kWidth / 2, centre.y - kHeight / 2, kWidth, kHeight});
    view->setBackgroundColor(UIColorF2Theme::colorWithHex(0xD8D8D8));
    view->layer()->setCornerRadius(8);
    view->m_label = platform::ui::Label::create();
    view->m_label->setText(kMessage);
    view->m_label->setFont(UIFontF2Theme::F2avenirHeavy(14).value_or(platform::ui::Font::boldSystemFont(14)));
    view->m_label->setTextColor(UIColorF2Theme::colorWithHex(0x1F1F1F));
    view->m_label->setNumberOfLines(2);
    view->m_label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    view->m_label->setTextAlignment(platform::ui::TextAlignment::Center);
    view->m_label->setBackgroundColor(platform::ui::Color::clear());
    view->addSubview(view->m_label);
    view->setNeedsLayout();
    return view;
}

void F2EducationTurnedOffMessageView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    // Whole-point origins keep the text sharp, and the extra point stops rounding from clipping
    // it: a fit of 200.4 by 38 gives x 50, y 31 and a label 201 by 39.
    const auto fit = m_label->sizeThatFits({kWidth, 1024});
    const auto size = bounds().size;
    m_label->setFrame({std::round((size.width - fit.width) / 2), std::round((size.height - fit.height) / 2),
                       std::round(fit.width + 1), std::round(fit.height + 1)});
}
