/*
 * Lays out the tablet sheet from the top down: measured title, a gap of 5, then the buttons. The
 * initial height of 400 is a placeholder, replaced at the end by the bottom of the button column.
 */
#include "src/theme/F2ActionSheet/F2ActionSheetViewPad.h"

#include "platform/ui/Label.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButtonView.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ActionSheetViewPad> F2ActionSheetViewPad::create(const std::string& title,
                                                                   const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons,
                                                                   double width) {
    auto view = std::make_shared<F2ActionSheetViewPad>(platform::ui::Rect{0, 0, width, 400});
    view->setUp(title, buttons);
    double y = 0;
    if (view->m_titleLabel) {
        // The font has to be set before measuring, since the height below is computed from the
        // label's font.
        if (auto font = UIFontF2Theme::F2avenirHeavy(18)) view->m_titleLabel->setFont(*font);
        view->m_titleLabel->setShadowColor(platform::ui::Color::black().withAlpha(0.2));
        view->m_titleLabel->setShadowOffset({1, 1});
        platform::ui::Size size = NSStringF2Sizing::sizeWithFont(title, view->m_titleLabel->font(), {width, 100},
                                                                 platform::ui::LineBreakMode::WordWrap, 0);
        view->m_titleLabel->setFrame({0, 0, width, size.height});
        // A title 22 high puts the buttons at 27; with one 44-point button the sheet is then 71
        // high.
        y = view->m_titleLabel->frame().maxY() + 5;
    }
    view->m_buttonView->setFrame({0, y, width, view->m_buttonView->frame().height()});
    view->setFrame({0, 0, width, view->m_buttonView->frame().maxY()});
    return view;
}
