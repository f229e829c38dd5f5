/*
 * Lays out a quote panel with a title line, the grid on the left half and the heat map on the
 * right, and fits the panel's height to the grid. viewDidLoad sets the frames and asks for data;
 * when a table arrives, reloadGridWithTable measures the grid and passes the result to setHeight,
 * which stretches both views and reports the change. didTap leaves the panel as it is and pushes a
 * separate full map for the same security.
 */
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPadSummary.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "platform/ui/NavigationController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"

std::shared_ptr<F2IMAP2ViewControllerPadSummary> F2IMAP2ViewControllerPadSummary::controllerWithSecurity(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2IMAP2ViewControllerPadSummary>(model, userContext);
}

void F2IMAP2ViewControllerPadSummary::transportRunningStateDidStart() {
    F2IMAP2ViewController::transportRunningStateDidStart();
    // Makes up for a first refresh that brought no table; once one is held, a restart of the
    // transport asks for nothing.
    if (!m_table) refresh(false);
}

void F2IMAP2ViewControllerPadSummary::viewDidLoad() {
    F2IMAP2ViewController::viewDidLoad();
    auto root = view();
    const auto background = UIColorF2Theme::gridBackgroundColor().value_or(platform::ui::Color::black());
    root->setBackgroundColor(background);
    using platform::ui::AutoresizingMask;
    // Its height is its own (the content's, at least 400): the holder's resizing leaves it alone.
    root->setAutoresizingMask(AutoresizingMask::FlexibleWidth);

    m_titleLabel = platform::ui::Label::create(std::string(kTitle));
    m_titleLabel->setTextColor(UIColorF2Theme::F2amber());
    if (auto font = UIFontF2Theme::F2avenirBlack(14)) m_titleLabel->setFont(*font);
    // Comes after the text and font are set, because the size is measured from them.
    m_titleLabel->sizeToFit();
    auto titleFrame = m_titleLabel->frame();
    titleFrame.origin = {15, 10};
    m_titleLabel->setFrame(titleFrame);
    m_titleLabel->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleBottomMargin);
    m_titleLabel->setBackgroundColor(background);

    m_seeMoreLabel = platform::ui::Label::create(std::string(kSeeMore));
    m_seeMoreLabel->setTextColor(platform::ui::Color::white(0.43));
    if (auto font = UIFontF2Theme::F2avenirBlack(13)) m_seeMoreLabel->setFont(*font);
    m_seeMoreLabel->sizeToFit();
    auto seeMoreFrame = m_seeMoreLabel->frame();
    const double width = root->bounds().size.width;
    // Puts the right edge 15 from the panel's: a width of 768 and a label 70 wide give x = 683.
    // The flexible left margin keeps it there when the panel is resized.
    seeMoreFrame.origin = {width - 15 - seeMoreFrame.size.width, titleFrame.origin.y};
    m_seeMoreLabel->setFrame(seeMoreFrame);
    m_seeMoreLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    m_seeMoreLabel->setBackgroundColor(background);
    root->addSubview(m_titleLabel);
    root->addSubview(m_seeMoreLabel);

    const double height = root->bounds().size.height;
    const double scale = platform::ui::Screen::main().scale();
    const double top = titleFrame.origin.y + titleFrame.size.height + 8;
    const double left = 15;
    // Rounds the middle of the panel to a whole device pixel so the edge between the two views is
    // not blurred. A width of 703 at scale 1 gives 351.5, rounded to 352, so the grid is 337 wide
    // and the heat map starts at x = 352.
    const double gridWidth = std::round(width * 0.5 * scale) / scale - left;
    // Without autoresizing, setHeight alone decides how tall the two views are when the root view
    // grows.
    m_gridView->setAutoresizingMask(AutoresizingMask::None);
    m_gridView->setFrame({left, top, gridWidth, std::max(0.0, height - top)});
    m_gridView->setBackgroundColor(background);
    m_pieView->setAutoresizingMask(AutoresizingMask::None);
    m_pieView->setFrame({left + gridWidth, top, std::max(0.0, width - 15 - (left + gridWidth)), std::max(0.0, height - top)});
    // Both views are shown side by side here, whichever of them the base class left hidden.
    m_pieView->setHidden(false);
    m_gridView->setHidden(false);
    // With touches off on both views, a tap on them reaches the root view, whose recognizer is
    // added below.
    m_gridView->setUserInteractionEnabled(false);
    m_pieView->setUserInteractionEnabled(false);
    // Has to follow the two frames above, since setHeight works from each view's top edge.
    setHeight(kMinimumHeight);
    // The view holds the recognizer and this screen holds the view, so the callback must not hold
    // the screen in turn.
    std::weak_ptr<F2IMAP2ViewControllerPadSummary> weak = sharedAs<F2IMAP2ViewControllerPadSummary>();
    root->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->didTap();
    }));
    refresh(false);
}

// Raises the height to the minimum first, so 338 becomes 400. An unchanged height returns early,
// which spares the delegate a repeated message and ends the exchange if its layout leads back here
// with the same value.
void F2IMAP2ViewControllerPadSummary::setHeight(double height) {
    height = std::max(height, kMinimumHeight);
    auto root = view();
    auto frame = root->frame();
    if (frame.size.height == height) return;
    frame.size.height = height;
    root->setFrame(frame);
    // The grid and the heat map reach down to the panel's bottom.
    for (const auto& part : {std::static_pointer_cast<platform::ui::View>(m_gridView), std::static_pointer_cast<platform::ui::View>(m_pieView)}) {
        if (!part) continue;
        auto partFrame = part->frame();
        // With a top edge at 38, a panel 520 high gives parts 482 high.
        partFrame.size.height = std::max(0.0, height - partFrame.origin.y);
        part->setFrame(partFrame);
    }
    auto told = delegate();
    // The cast gives null when there is no parent or the parent is of another type, and then
    // nobody is told.
    if (!told) told = std::dynamic_pointer_cast<F2QuoteViewControllerDelegate>(parentViewController());
    if (told) told->viewControllerDidChangeHeight(*this);
}

void F2IMAP2ViewControllerPadSummary::reloadGridWithTable(const std::shared_ptr<F2TableGrid>& table, bool flash) {
    F2IMAP2ViewController::reloadGridWithTable(table, flash);
    if (!m_gridView) return;
    // The content size is read next, so the layout for the new table has to be done by then. A
    // grid at 38 with 500 of content asks for 538.
    m_gridView->layoutIfNeeded();
    setHeight(m_gridView->frame().origin.y + m_gridView->contentSize().height);
}

std::shared_ptr<F2TableGridHeaderCell> F2IMAP2ViewControllerPadSummary::cellForHeaderColumn(F2GridView& grid,
                                                                                            std::size_t headerColumn,
                                                                                            std::size_t headerRow) {
    auto cell = F2IMAP2ViewController::cellForHeaderColumn(grid, headerColumn, headerRow);
    if (!cell || !m_table) return cell;
    // Rounds the outer top corners; comparing the column plus 1 avoids unsigned wrap for a table
    // with no columns.
    if (headerColumn == 0) cell->maskCorners(F2RectCornerTopLeft, {4, 4});
    else if (headerColumn + 1 == m_table->columns().size()) cell->maskCorners(F2RectCornerTopRight, {4, 4});
    return cell;
}

void F2IMAP2ViewControllerPadSummary::didTap() {
    auto screen = F2IMAP2ViewController::controllerWithSecurity(m_securityModel, userContext());
    // On the quote screen's app stack, as its other panels open their full screens.
    auto parent = parentViewController();
    // The first navigation holder found takes the new screen: the app stack, then the F2
    // navigation controller, then the plain one. If there is none, the screen is released when
    // this method returns.
    if (auto stack = F2ViewControllerAppStack::appStack(parent ? parent : sharedAs<platform::ui::ViewController>())) {
        stack->pushViewController(screen, 1, true);
    } else if (auto navigation = f2NavigationController(*this)) {
        navigation->pushViewController(screen, true);
    } else if (auto plain = navigationController()) {
        plain->pushViewController(screen, true);
    }
}
