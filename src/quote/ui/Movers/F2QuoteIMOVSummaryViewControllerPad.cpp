/*
 * Shows a short movers grid inside a quote screen and keeps the panel exactly as tall as that
 * grid. The factory creates the child grid controller and makes the panel its delegate; loadView
 * builds the title band and an empty area, and viewDidLoad places the child's view in that area.
 * When the grid reports new data, the panel resizes itself and then tells its own delegate. Taps
 * on the area and on the button meet in pushDetailedView, which opens the full list.
 */
#include "src/quote/ui/Movers/F2QuoteIMOVSummaryViewControllerPad.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

namespace {

constexpr double kPanelWidth = 704;
constexpr double kTitleHeight = 36;
// The detail stack of an app stack.
constexpr int kMoversDetailContext = 1;

}  // namespace

std::shared_ptr<F2QuoteIMOVSummaryViewControllerPad> F2QuoteIMOVSummaryViewControllerPad::initWithSecurityModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    // The panel must already be owned by a shared_ptr before it can be handed to the child as its
    // delegate, which is why this wiring is done here and not in the constructor.
    auto panel = std::make_shared<F2QuoteIMOVSummaryViewControllerPad>(model, userContext);
    // Style 0 is not kFullStyle, so the child limits itself to 5 rows in each of 2 sections.
    panel->m_dataViewController = F2QuoteIMOVViewController::initWithSecurityModel(model, userContext, 0);
    panel->m_dataViewController->setDelegate(std::static_pointer_cast<F2ViewLibViewControllerDelegate>(panel));
    panel->m_dataViewController->setGridPadding(0);
    panel->addChildViewController(panel->m_dataViewController);
    return panel;
}

F2QuoteIMOVSummaryViewControllerPad::F2QuoteIMOVSummaryViewControllerPad(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                         const std::shared_ptr<F2UserContext>& userContext)
    : m_securityModel(model), m_userContext(userContext) {}

F2QuoteIMOVSummaryViewControllerPad::~F2QuoteIMOVSummaryViewControllerPad() {
    // Others may hold the child through dataViewController() and keep it alive longer than the
    // panel, so the link back is cut here.
    if (m_dataViewController) m_dataViewController->setDelegate({});
}

void F2QuoteIMOVSummaryViewControllerPad::loadView() {
    // Title and "see more" in a band at the top, the grid's area below it.
    auto root = platform::ui::View::create(Rect{0, 0, kPanelWidth, kTitleHeight + 200});
    root->setBackgroundColor(UIColorF2Theme::F2gray1());
    IMOVTitleLabel_ = platform::ui::Label::create(Rect{15, 8, 300, 20});
    IMOVTitleLabel_->setText(kTitle);
    IMOVTitleLabel_->setBackgroundColor(platform::ui::Color::clear());
    IMOVTitleLabel_->setFont(UIFontF2Theme::F2avenirBlack(13).value_or(platform::ui::Font::boldSystemFont(13)));
    // The button starts at 704 - 15 - 100 = 589 and ends at 689, which mirrors the title's
    // 15-point margin. The flexible left margin keeps it at the right edge when the width changes.
    seeMoreButton_ = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect{kPanelWidth - 15 - 100, 6, 100, 24});
    seeMoreButton_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin);
    seeMoreButton_->setTitle(std::string(kSeeMoreTitle));
    seeMoreButton_->setTitleColor(UIColorF2Theme::F2blue());
    seeMoreButton_->setContentHorizontalAlignment(platform::ui::ControlContentHorizontalAlignment::Right);
    dataView_ = platform::ui::View::create(Rect{0, kTitleHeight, kPanelWidth, 200});
    dataView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    root->addSubview(IMOVTitleLabel_);
    root->addSubview(seeMoreButton_);
    root->addSubview(dataView_);
    setView(root);
}

void F2QuoteIMOVSummaryViewControllerPad::viewDidLoad() {
    platform::ui::ViewController::viewDidLoad();
    IMOVTitleLabel_->setTextColor(UIColorF2Theme::F2amber());
    seeMoreButton_->titleLabel()->setFont(UIFontF2Theme::F2avenirBlack(13).value_or(platform::ui::Font::boldSystemFont(13)));
    // Both handlers below belong to views that the panel itself owns. A strong capture would form
    // a cycle and keep the panel alive forever.
    std::weak_ptr<F2QuoteIMOVSummaryViewControllerPad> weak = sharedAs<F2QuoteIMOVSummaryViewControllerPad>();
    seeMoreButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->seeMorePressed();
    });
    // The loop walks a copy of the list, so removing recognizers does not disturb the iteration.
    const auto existing = dataView_->gestureRecognizers();
    for (const auto& recognizer : existing) dataView_->removeGestureRecognizer(recognizer.get());
    dataView_->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer& tap) {
        if (tap.state() != platform::ui::GestureState::Ended) return;
        if (auto self = weak.lock()) self->pushDetailedView();
    }));
    auto grid = m_dataViewController->view();
    auto frame = grid->frame();
    // The grid takes the panel's current width before it is added; from then on the autoresizing
    // mask carries changes of width over to it.
    frame.size.width = view()->bounds().size.width;
    grid->setFrame(frame);
    grid->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    dataView_->addSubview(grid);
}

void F2QuoteIMOVSummaryViewControllerPad::refresh(bool force) {
    if (m_dataViewController) m_dataViewController->refresh(force);
}

void F2QuoteIMOVSummaryViewControllerPad::seeMorePressed() { pushDetailedView(); }

void F2QuoteIMOVSummaryViewControllerPad::pushDetailedView() {
    // The model belongs to the quote screen and may already be gone, in which case nothing is
    // pushed. A missing user context does not stop the push and is passed on as null.
    auto model = m_securityModel.lock();
    auto context = m_userContext.lock();
    if (!model) return;
    // The stack is looked up from the parent, so a panel without a parent that leads to an app
    // stack ignores the tap.
    auto stack = F2ViewControllerAppStack::appStack(parentViewController());
    if (!stack) return;
    stack->pushViewController(F2QuoteIMOVViewController::initWithSecurityModel(model, context, F2QuoteIMOVViewController::kFullStyle),
                              kMoversDetailContext, true);
}

void F2QuoteIMOVSummaryViewControllerPad::newDataAvailableForViewController(F2ViewLibViewController&, F2MarketDataSource&) {
    // Data can arrive before the view or the grid exists; there is nothing to resize then.
    if (!isViewLoaded() || !m_dataViewController->grid()) return;
    // The panel grows (or shrinks) to its grid.
    const double panel = view()->frame().size.height;
    // Both old heights are read before anything changes, because the panel grows by the difference
    // between grid and area. With a panel of 236, an area of 200 and a grid of 320, the panel
    // becomes 236 + 120 = 356 and the 36-point title band is preserved. A grid of 150 would give
    // 186.
    const double data = dataView_->frame().size.height;
    const double grid = m_dataViewController->grid()->contentSize().height;
    F2Utils::setHeight(&*view(), panel + (grid - data));
    F2Utils::setHeight(&*dataView_, grid);
    F2Utils::setHeight(&*m_dataViewController->view(), grid);
    // Told last, so the delegate already reads the new height from the panel.
    if (auto d = delegate()) d->viewControllerDidChangeHeight(*this);
}

void F2QuoteIMOVSummaryViewControllerPad::viewDidUnload() {
    IMOVTitleLabel_.reset();
    seeMoreButton_.reset();
    dataView_.reset();
    platform::ui::ViewController::viewDidUnload();
}
