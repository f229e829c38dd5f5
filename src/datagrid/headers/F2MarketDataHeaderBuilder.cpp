/*
 * Turns a source's cell count, widths, titles and alignments into one view holding a row of
 * adjoining buttons. The cells are asked for in index order, each placed where the one before it
 * ended, and a second pass adds the dividing lines once all the buttons have their places. The
 * source is used only during the call, whereas the select delegate is held weakly by the tap
 * actions and looked up again at each tap.
 */
#include "src/datagrid/headers/F2MarketDataHeaderBuilder.h"

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/headers/F2GenericDataHeaderView.h"
#include "src/datagrid/headers/F2MarketDataHeaderBuilderSource.h"
#include "src/datagrid/headers/F2MarketDataHeaderButton.h"
#include "src/datagrid/headers/F2MarketDataHeaderSelectDelegate.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::ControlContentHorizontalAlignment;
using platform::ui::ControlState;

std::shared_ptr<F2GenericDataHeaderView> F2MarketDataHeaderBuilder::makeHeaderUsingSource(
    F2MarketDataHeaderBuilderSource& source, const std::shared_ptr<F2MarketDataHeaderSelectDelegate>& selectDelegate,
    const platform::ui::Rect& frame) {
    auto view = F2GenericDataHeaderView::create({0, 0, frame.width(), kHeaderHeight});
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    view->setBackgroundColor(platform::ui::Color::clear());
    view->setOpaque(false);
    auto background = platform::ui::Image::named("grid_column_header_background.png");
    // Read once, so that the font and the padding of all the buttons come from the same mode.
    const F2GridMode mode = F2GridUI::currentMode();
    const double padding = F2GridUI::widthColumnPaddingForMode(mode);

    const int count = source.headerBuilderNumberOfCells();
    std::vector<std::shared_ptr<F2MarketDataHeaderButton>> buttons;
    double x = 0;
    std::weak_ptr<F2MarketDataHeaderSelectDelegate> weakDelegate = selectDelegate;
    for (int i = 0; i < count; ++i) {
        // The source is handed the header view itself, already sized but holding only the cells
        // before this one.
        const double w = source.headerBuilderWidthForCellAtIndex(i, *view);
        auto button = F2MarketDataHeaderButton::create({x, 0, w, kHeaderHeight});
        button->setCellIndex(i);
        button->setTitle(source.headerBuilderTitleForCellAtIndex(i), ControlState::Normal);
        button->titleLabel()->setFont(F2GridUI::fontHeaderForMode(mode));
        button->setTitleColor(UIColorF2Theme::F2gray2(), ControlState::Normal);
        for (auto state : {ControlState::Normal, ControlState::Selected, ControlState::Highlighted}) button->setBackgroundImage(background, state);
        // The padding goes on the side the title leans to, keeping it off that edge; 1 and any
        // unlisted value are centred without padding.
        switch (source.headerBuilderTextAlignmentForCellAtIndex(i)) {
            case 2:
                button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
                button->setContentEdgeInsets({0, 0, 0, padding});
                break;
            case 0:
                button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
                button->setContentEdgeInsets({0, padding, 0, 0});
                break;
            default: button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Center); break;
        }
        // A lone cell is both first and last, so it is tested for first: the i == 0 branch would
        // round only its left corner.
        if (count == 1) {
            F2Utils::setRoundedCorners(button.get(), F2Utils::kRoundedCornerTopLeft | F2Utils::kRoundedCornerTopRight);
        } else if (i == 0) {
            F2Utils::setRoundedCorners(button.get(), F2Utils::kRoundedCornerTopLeft);
        } else if (i == count - 1) {
            F2Utils::setRoundedCorners(button.get(), F2Utils::kRoundedCornerTopRight);
        }
        view->addSubview(button);
        // Without a delegate the buttons get no action. The action captures a weak pointer, so the
        // header does not keep the delegate alive and a tap after its release does nothing.
        if (selectDelegate) {
            button->addAction(platform::ui::ControlEvents::TouchUpInside, [weakDelegate](platform::ui::Control& sender, const platform::ui::Event*) {
                auto delegate = weakDelegate.lock();
                auto* tapped = dynamic_cast<F2MarketDataHeaderButton*>(&sender);
                if (delegate && tapped) delegate->didSelectHeaderCell(*tapped);
            });
        }
        buttons.push_back(button);
        x += w;
    }
    const double width = view->bounds().width();
    for (const auto& button : buttons) {
        // A button that ends exactly at the header's right edge gets no line. Widths 100, 120 and
        // 100 in a header 320 wide put lines at 99 in the first button and 119 in the second, none
        // in the third; in a header 400 wide the third gets one too.
        if (button->frame().x() + button->frame().width() == width) continue;
        auto separator = platform::ui::View::create({button->frame().width() - 1, 0, 1, view->bounds().height()});
        separator->setOpaque(true);
        separator->setBackgroundColor(platform::ui::Color::black());
        separator->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
        button->addSubview(separator);
    }
    std::vector<std::shared_ptr<platform::ui::View>> first;
    // With no cells the list stays empty, since front() may not be called on an empty vector.
    if (!buttons.empty()) first.push_back(buttons.front());
    view->setFirstColumnHeaders(std::move(first));
    return view;
}
