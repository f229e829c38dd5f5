/*
 * Lays out the phone sheet: a stretched background behind a title and button column inset by 10
 * points. The shared setUp builds the parts at full width, they are then narrowed and stacked, and
 * the sheet finally takes the height they need.
 */
#include "src/theme/F2ActionSheet/F2ActionSheetViewPhone.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButtonView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

std::shared_ptr<F2ActionSheetViewPhone> F2ActionSheetViewPhone::create(const std::string& title,
                                                                       const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons,
                                                                       double width) {
    auto view = std::make_shared<F2ActionSheetViewPhone>(platform::ui::Rect{0, 0, width, 400});
    view->setUp(title, buttons);
    auto bundle = R2Ezo::bundle();
    auto background = bundle ? bundle->imageNamed("global_actionsheet_background.png") : nullptr;
    view->m_backgroundView = platform::ui::ImageView::create(background ? background->stretchable({57, 0, 0, 0}) : nullptr);
    view->m_backgroundView->setFrame(view->bounds());
    // The background is sized to the provisional height of 400; its flexible height lets it follow
    // the final frame set at the end.
    view->m_backgroundView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                                platform::ui::AutoresizingMask::FlexibleHeight);
    double y = 10;
    double inner = width - 20;
    if (view->m_titleLabel) {
        platform::ui::Size size = NSStringF2Sizing::sizeWithFont(title, view->m_titleLabel->font(), {inner, 100},
                                                                 platform::ui::LineBreakMode::WordWrap, 0);
        view->m_titleLabel->setFrame({10, 10, inner, size.height});
        y = view->m_titleLabel->frame().maxY() + 10;
    }
    // At width 320 the column is 300 wide. A title 20 high ends at 30, so the buttons start at 40;
    // one 44-point button ends at 84 and the sheet is 94 high.
    view->m_buttonView->setFrame({10, y, inner, view->m_buttonView->frame().height()});
    // Index 0 puts the background behind the title and buttons that setUp has already added.
    view->insertSubview(view->m_backgroundView, 0);
    view->setFrame({0, 0, width, view->m_buttonView->frame().maxY() + 10});
    return view;
}
