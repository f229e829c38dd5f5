/*
 * Builds and lays out the pad's quote screen: a scrolling column of price header, chart,
 * description and company or index panels, with the news beside or beneath it.
 * initWithSecurityModel makes the screen and its links, viewDidLoad builds the column,
 * viewDidAppear asks for data, and the answers of the model and the coverage core add or refill
 * panels. Panels that arrive or change height lead to positionViews, which stacks the column again
 * from the header down. The full-screen flag, the scroll offset and the orientation choose between
 * the layouts. Until setupViews has made the column it is null, which is why so many methods test
 * it. Optional panels come from a process-wide set of slots, and an empty slot leaves its panel
 * out.
 */
#include "src/quote/app/F2QuoteViewControllerPad.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "src/chart/ui/F2ChartViewControllerPad.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/home/ui/Widgets/F2RotatingWidgetContainer.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/IBCM/F2IBCMDevelopmentsPanel.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteSearchViewController.h"
#include "src/quote/app/Widgets/F2QuoteWidgetController.h"
#include "src/quote/ui/Movers/F2QuoteIMOVSummaryViewControllerPad.h"
#include "src/quote/ui/PriceLine/F2QuotePriceLineViewControllerPad.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPad.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// One set of slots for the whole process, built on first use, so it can be filled before any
// screen exists.
F2QuotePadPanelSlots& slotStore() {
    static F2QuotePadPanelSlots slots;
    return slots;
}

bool portrait(platform::ui::InterfaceOrientation orientation) { return platform::ui::isPortrait(orientation); }

platform::ui::InterfaceOrientation currentOrientation() { return platform::ui::Screen::main().interfaceOrientation(); }

// Room the full-screen chart leaves at the top for the status bar, which from system 7 on lies
// over the screen's content.
double statusBarAllowance() { return F2DeviceSystemMajorVersion() > 6 ? 20 : 0; }

// The height of `text` in the description's font at `size`, 738 points wide.
double descriptionHeight(const std::string& text, double size) {
    // The fallback to the system font must stay the same as in setDescriptionLabel; otherwise the
    // height is measured in one font and the text drawn in another.
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::systemFont(size));
    platform::ui::TextLayout layout(text, font);
    layout.setMaxWidth(F2QuoteViewControllerPad::kDescriptionWidth);
    return layout.size().height;
}

}  // namespace

// Replaces the whole set. A slot is read at the moment its panel is made, so a later call does not
// alter panels already built, and the coverage core is asked for in the factory alone.
void F2QuoteViewControllerPad::setPanelSlots(F2QuotePadPanelSlots slots) { slotStore() = std::move(slots); }
const F2QuotePadPanelSlots& F2QuoteViewControllerPad::panelSlots() { return slotStore(); }

// Does the part of the set-up that needs a shared pointer to the screen (the quote line as a
// child, the weak delegates), which the constructor cannot hand out yet. A screen made with the
// constructor alone would lack the quote line child, the Find button and the coverage core.
std::shared_ptr<F2QuoteViewControllerPad> F2QuoteViewControllerPad::initWithSecurityModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2QuoteViewControllerPad>(model, userContext);
    screen->adoptQuoteLine();
    std::weak_ptr<F2QuoteViewControllerPad> weak = screen;
    // The screen owns the button and the button owns this handler, so a strong capture would form
    // a cycle and the screen would never be destroyed.
    screen->findButton_ = platform::ui::BarButtonItem::create(kFindTitle, platform::ui::BarButtonItemStyle::Plain,
                                                              [weak](platform::ui::BarButtonItem&) {
                                                                  if (auto self = weak.lock()) self->findQuote();
                                                              });
    screen->navigationItem()->setRightBarButtonItems({screen->findButton_});
    if (const auto& coverageCore = panelSlots().coverageCore) {
        screen->m_ibcmCore = coverageCore(userContext);
        if (screen->m_ibcmCore) {
            // The core is held by the screen and refers back to it weakly, for the same reason as
            // the button's handler. An empty slot or a null core leaves the developments panel out
            // for good.
            screen->m_ibcmCore->setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate>(screen));
            screen->m_ibcmCore->setCompanyDevelopmentsDelegate(std::weak_ptr<F2IBCMCoreCompanyDevelopmentsDelegate>(screen));
        }
    }
    if (auto item = screen->stackItem()) {
        item->setHidesMasterView(true);
        if (model) item->setWidgetData(F2QuoteWidgetController::widgetDataWithTickerString(model->securityTickerString()));
    }
    return screen;
}

F2QuoteViewControllerPad::F2QuoteViewControllerPad(const std::shared_ptr<QuoteSecurityModel>& model,
                                                   const std::shared_ptr<F2UserContext>& userContext)
    : F2QuoteViewController(model, userContext) {
    // The phone container's name: one for every security's quote, whatever the ticker.
    setAccessibilityLayerId(std::string(F2QuoteContainerPhone::kScreenId));
    // The title is the ticker, and the failure alert quotes it back to the user. Without a model
    // it is empty.
    setTitle(model ? model->securityTickerString() : std::string());
    setInvalidSecurityLoaded(false);
}

// Cuts the links that lead back here: the column's delegate and the parent link of the child
// controllers, which others may still hold after the screen has gone. Panels that were not made
// are null and skipped.
F2QuoteViewControllerPad::~F2QuoteViewControllerPad() {
    if (column_) column_->setDelegate({});
    for (const std::shared_ptr<platform::ui::ViewController>& child :
         std::initializer_list<std::shared_ptr<platform::ui::ViewController>>{
             m_priceLineViewController, m_chartViewController, m_sectorsViewController, m_moversViewController, m_anrViewController,
             m_evtWidgetContainer, m_mgmtWidgetContainer, m_cfWidgetContainer, m_newsWidgetContainer, m_ibcmWidgetContainer})
        if (child) child->removeFromParentViewController();
}

// --- Building.

void F2QuoteViewControllerPad::loadView() {
    auto root = View::create(Rect{0, 0, kColumnWidth, 960});
    root->setBackgroundColor(UIColorF2Theme::F2black());
    setView(root);
}

// Called twice, for the background and then for the column. Each call replaces what scrollView()
// returns, so after setupViews the base class works with the column. Both views report to this
// screen, and the scroll callbacks therefore compare the sender with column_.
std::shared_ptr<platform::ui::ScrollView> F2QuoteViewControllerPad::createScrollView() {
    auto scroll = platform::ui::ScrollView::create({0, 0, kColumnWidth, view()->bounds().size.height});
    scroll->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    scroll->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    scroll->setAlwaysBounceVertical(false);
    scroll->setDelegate(std::dynamic_pointer_cast<platform::ui::ScrollViewDelegate>(shared_from_this()));
    scroll->setClipsToBounds(false);
    setScrollView(scroll);
    view()->addSubview(scroll);
    return scroll;
}

void F2QuoteViewControllerPad::viewDidLoad() {
    // The first scroll view keeps the placeholder still beneath the column.
    background_ = createScrollView();
    // The base expects a scroll view to be there already, so the background comes before this
    // call. The column does not exist yet, and a positionViews or addOldQuoteLineView call made
    // from the base at this point does nothing.
    F2QuoteViewController::viewDidLoad();
    setupViews();
}

// Wraps a panel's widget in a container that is a child controller of the screen. The caller still
// has to put the view into the column or the root view. A slot that gives no widget yields null,
// which the callers store as it is.
std::shared_ptr<F2RotatingWidgetContainer> F2QuoteViewControllerPad::containerFor(const std::shared_ptr<F2WidgetController>& widget,
                                                                                  std::int32_t layout, double height) {
    if (!widget) return nullptr;
    auto container = F2RotatingWidgetContainer::create(userContext());
    container->setWidget(widget);
    container->setWidgetLayout(layout, {0, 0, view()->bounds().size.width, height});
    // Frames are worked out in positionViews and layoutForInterfaceOrientation; automatic resizing
    // would shift the panel a second time when the parent changes size.
    container->view()->setAutoresizingMask(AutoresizingMask::None);
    addChildViewController(container);
    return container;
}

void F2QuoteViewControllerPad::setupViews() {
    const auto context = userContext();
    // The kind of security is read once, at view load. Without a model or a security the screen
    // counts as not an equity, and the events, management and filings panels are not made.
    const auto& security = model() ? model()->security() : nullptr;
    // Events, management and filings are company panels.
    m_equityPanels = security && security->type() == Security::EquityType;
    auto self = sharedAs<F2QuoteViewControllerPad>();

    m_priceLineViewController = F2QuotePriceLineViewControllerPad::create(model(), context, F2QuotePriceLineViewControllerPad::kFullForm);
    m_priceLineViewController->setDelegate(self);
    m_priceLineViewController->setTransitionThreshold(100);
    m_priceLineViewController->view()->setClipsToBounds(true);
    addChildViewController(m_priceLineViewController);

    // The line is null or of another kind when the cast fails; the screen then goes on with the
    // price line alone.
    auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(quoteLineViewController());
    if (line && model()) {
        line->setupDetailVCWithModel(*model());
        line->setDelegate(self);
    }

    m_chartViewController = F2ChartViewControllerPad::initWithModel(model(), context);
    m_chartViewController->view()->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleBottomMargin);
    m_chartViewController->setDelegate(self);
    addChildViewController(m_chartViewController);

    // These two are for indexes. They start empty and are made in setUpSecuritySpecificPanels,
    // when an answer of the model has come.
    m_sectorsViewController.reset();
    m_moversViewController.reset();
    const auto& slots = panelSlots();
    if (m_equityPanels && model()) {
        if (slots.events) m_evtWidgetContainer = containerFor(slots.events(context, *model()), 1, kEventsHeight);
        if (slots.management) m_mgmtWidgetContainer = containerFor(slots.management(context, *model()), 1, kManagementHeight);
        // The identities the two widgets were made for, which quoteLineDataLoadCompleted compares
        // with later ones. If the quote line has not answered yet the company is empty, so the
        // first company id that arrives brings a new management widget.
        eventsTicker_ = model()->normalisedTicker();
        managementCompany_ = quoteLineKXID();
        if (slots.filings) m_cfWidgetContainer = containerFor(slots.filings(context, *model()), 1, kFilingsHeight);
    }
    // News is made for each kind of security, unlike the three panels above. The size given here
    // is provisional: layoutForInterfaceOrientation sets the real one when positionViews runs at
    // the end.
    if (slots.news && model()) m_newsWidgetContainer = containerFor(slots.news(context, *model()), 1, kNewsSideWidth);

    // Added after the background, so it lies over it, and made before the header controllers are
    // told which scroll view contains them.
    column_ = createScrollView();
    auto priceLine = m_priceLineViewController->view();
    const auto frame = priceLine->frame();
    // With the anchor at the corner, the layer's position is the header's top left, which is what
    // didScroll and positionViews set. Moving the anchor shifts the frame, hence the saved copy: a
    // 700 by 100 view at 0,0 has its position at 350,50, and with the new anchor its corner would
    // land there until the frame is put back.
    priceLine->layer()->setAnchorPoint({0, 0});
    priceLine->setFrame(frame);
    m_priceLineViewController->setContainingScrollView(column_);
    if (line) line->setContainingScrollView(column_);

    // Lies under the chart because it is added first. positionViews does not move it;
    // priceLineControllerDidOpenDetails does, so a change of the header's height must pass through
    // there for the background to follow.
    m_chartBackgroundView = View::create({0, F2Utils::height(&*priceLine), view()->bounds().size.width, kChartBackgroundHeight});
    m_chartBackgroundView->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_chartBackgroundView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    column_->addSubview(m_chartBackgroundView);
    column_->addSubview(m_chartViewController->view());

    m_descriptionView = View::create({15, 0, kDescriptionWidth, 150});
    m_descriptionView->setBackgroundColor(UIColorF2Theme::F2gray1());
    // The label takes the panel's frame for now. setDescriptionLabel gives it its height and
    // centres it when a text is set.
    m_descriptionLabel = F2AttributedLabel::create(m_descriptionView->frame());
    m_descriptionLabel->setBackgroundColor(platform::ui::Color::clear());
    m_descriptionLabel->setAllowsTextSelection(false);
    m_descriptionView->addSubview(m_descriptionLabel);
    column_->addSubview(m_descriptionView);

    for (const auto& container : {m_evtWidgetContainer, m_mgmtWidgetContainer, m_cfWidgetContainer})
        if (container) column_->addSubview(container->view());
    // News goes into the root view, not the column, so it stays in place while the column scrolls.
    if (m_newsWidgetContainer) view()->addSubview(m_newsWidgetContainer->view());
    // Holds a picture of the news panel while the screen rotates; it stays hidden at other times.
    m_newsWidgetImageView = platform::ui::ImageView::create(Rect{0, 0, kColumnWidth, 256});
    m_newsWidgetImageView->setBackgroundColor(platform::ui::Color::black());
    m_newsWidgetImageView->setHidden(true);
    view()->addSubview(m_newsWidgetImageView);

    // Runs once all the views it touches exist. It needs the header, the chart and the description
    // without testing each of them.
    positionViews();
    removeDeniedView();
    createDeniedView();
}

// --- The quote header.

void F2QuoteViewControllerPad::checkDisplayMode() {
    F2QuoteViewController::checkDisplayMode();
    auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(quoteLineViewController());
    // Done after the base has made its choice of header, so the ticker is given to the line that
    // is in place then.
    if (line && model()) line->setTicker(model()->securityTickerString());
}

// Hook of the base for showing the form's own header. Before setupViews there is nothing to add it
// to, and the call has no effect.
void F2QuoteViewControllerPad::addOldQuoteLineView() {
    if (column_ && m_priceLineViewController) column_->addSubview(m_priceLineViewController->view());
}

// Takes the header out of the column but keeps its controller, so addOldQuoteLineView can put the
// same view back. positionViews goes on reading its frame meanwhile.
void F2QuoteViewControllerPad::removeOldQuoteLineView() {
    if (m_priceLineViewController && m_priceLineViewController->isViewLoaded()) m_priceLineViewController->view()->removeFromSuperview();
}

// --- Layout.

void F2QuoteViewControllerPad::positionViews() {
    // The hooks, the delegates and the model's answers can lead here before setupViews has run;
    // there is nothing to lay out then.
    if (!column_ || !m_chartViewController) return;
    auto root = view();
    const double rootHeight = root->bounds().size.height;
    auto priceLine = m_priceLineViewController->view();
    F2Utils::setWidth(&*priceLine, kPriceLineWidth);
    const auto& line = quoteLineViewController();
    auto chart = m_chartViewController->view();
    const double offset = column_->contentOffset().y;
    if (!m_fullScreenChart) {
        // In portrait the column stops above the news strip, in landscape it has the full height.
        // The strip's height must be the one used in layoutForInterfaceOrientation, which sets the
        // same frame again below.
        column_->setFrame({0, 0, kColumnWidth, portrait(currentOrientation()) ? rootHeight - kNewsStripHeight : rootHeight});
        // Puts the header at the top for the moment, so that the chart gets the top it has in an
        // unscrolled column. The pinned position is set again further down.
        priceLine->layer()->setPosition({0, 0});
        if (line && line->isViewLoaded()) F2Utils::setTop(&*line->view(), 0);
        F2Utils::setTop(&*chart, F2Utils::bottom(&*priceLine));
        F2Utils::setHeight(&*chart, kChartHeight);
        F2Utils::setWidth(&*chart, kColumnWidth);
        // Places the news for the present orientation. Passing false also restores the resizing
        // masks and hides the rotation picture, so a layout in the middle of a rotation would end
        // the picture's part early.
        layoutForInterfaceOrientation(currentOrientation(), false);
        const auto& placeholder = placeholderView();
        if (placeholder && placeholder->superview()) {
            // While the placeholder is shown it stands in for the header, and the chart begins
            // under it.
            F2Utils::setTop(&*placeholder, 0);
            F2Utils::setTop(&*chart, F2Utils::bottom(&*placeholder));
        } else if (model() && model()->isQuoteLineDataStatusKnown() && model()->isQuoteLineDataAvailable() && line) {
            if (line->isViewLoaded()) F2Utils::setTop(&*line->view(), 0);
            // The new line gives its own full height for this; the chart does not follow the
            // current bottom of the line's view.
            if (auto pad = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(line)) F2Utils::setTop(&*chart, pad->fullHeight());
            updateQuoteLineViewPosition();
        } else {
            // Pins the form's own header to the visible top. At an offset of 30 it sits at y 30
            // and its bottom is 30 points lower than in an unscrolled column, so the chart must
            // not be hung from it: it keeps the top set above. At offset 0 or less the header is
            // at 0 again and its bottom can be used.
            priceLine->layer()->setPosition({0, std::max(0.0, offset)});
            if (offset <= 0) {
                const bool newLine = isUsingNewQuoteLine() && line && line->isViewLoaded();
                F2Utils::setTop(&*chart, newLine ? F2Utils::bottom(&*line->view()) : F2Utils::bottom(&*priceLine));
            }
        }
        F2Utils::setTop(&*m_descriptionView, F2Utils::bottom(&*chart));
    } else {
        // The full-screen chart: the column takes the whole root view and what is not header or
        // chart is pushed out of sight.
        column_->setFrame({0, 0, root->bounds().size.width, rootHeight});
        const double allowance = statusBarAllowance();
        F2Utils::setTop(&*priceLine, allowance);
        if (line && line->isViewLoaded()) F2Utils::setTop(&*line->view(), allowance);
        // The header keeps 40 points above the chart. With a root of 1024 and an allowance of 20
        // the chart starts at 60 and is 964 high, the same figure chartViewControllerDidExpand
        // works out; the two must be changed together.
        F2Utils::setTop(&*chart, allowance + 40);
        F2Utils::setHeight(&*chart, rootHeight - F2Utils::top(&*chart));
        F2Utils::setWidth(&*chart, root->bounds().size.width);
        // Starts at the lower edge of the root, so the description and the panels stacked after it
        // fall below the visible part.
        F2Utils::setTop(&*m_descriptionView, rootHeight);
        if (m_newsWidgetContainer) {
            // The news leaves the screen too: under the description in portrait, past the right
            // edge in landscape.
            if (portrait(currentOrientation()))
                m_newsWidgetContainer->setWidgetLayout(1, {0, F2Utils::bottom(&*m_descriptionView), kColumnWidth, 265});
            else
                m_newsWidgetContainer->setWidgetLayout(0, {root->bounds().size.width, 0, kNewsSideWidth, kColumnWidth});
        }
    }
    F2Utils::setLeft(&*m_descriptionView, 0);
    F2Utils::setWidth(&*m_descriptionView, kColumnWidth);
    // From here y is the bottom of the last panel placed. A panel that was not made is skipped and
    // leaves no gap, so the order of the code is the order on the screen.
    double y = F2Utils::bottom(&*m_descriptionView);
    for (const auto& container : {m_ibcmWidgetContainer, m_evtWidgetContainer, m_mgmtWidgetContainer}) {
        if (!container) continue;
        const auto frame = container->view()->frame();
        // The container keeps its width and height and changes its top alone. The frame is read
        // first because setWidgetLayout replaces it.
        container->setWidgetLayout(1, {0, y, frame.size.width, frame.size.height});
        y = F2Utils::bottom(&*container->view());
    }
    if (m_anrViewController && m_anrViewController->isViewLoaded()) {
        auto anr = m_anrViewController->view();
        F2Utils::setHeight(&*anr, kRecommendationsHeight);
        F2Utils::setTop(&*anr, y);
        y = F2Utils::bottom(&*anr);
    }
    if (m_cfWidgetContainer) {
        const auto frame = m_cfWidgetContainer->view()->frame();
        m_cfWidgetContainer->setWidgetLayout(1, {0, y, frame.size.width, frame.size.height});
        y = F2Utils::bottom(&*m_cfWidgetContainer->view()) + 4;
    }
    // The movers hang under the map if there is one. With y at 1000 and a map 300 high, the map
    // starts at 1002 and ends at 1302, and the movers start at 1304; without a map they start at
    // 1002.
    double mapBottom = y;
    if (m_sectorsViewController && m_sectorsViewController->isViewLoaded()) {
        F2Utils::setTop(&*m_sectorsViewController->view(), y + 2);
        mapBottom = F2Utils::bottom(&*m_sectorsViewController->view());
    }
    if (m_moversViewController && m_moversViewController->isViewLoaded()) {
        F2Utils::setTop(&*m_moversViewController->view(), mapBottom + 2);
        y = F2Utils::bottom(&*m_moversViewController->view());
    }
    // The width equals the column's own, so nothing scrolls sideways. The height is y, which must
    // by now include the last panel.
    column_->setContentSize({column_->bounds().size.width, y});
}

// Places the column, the news and the covering view for an orientation given by the caller, as
// during a rotation the target counts. With animated true it sets frames only; the resizing masks
// and the rotation picture wait for the second call with false, when the animation has ended.
void F2QuoteViewControllerPad::layoutForInterfaceOrientation(platform::ui::InterfaceOrientation orientation, bool animated) {
    if (!column_) return;
    auto root = view();
    const double rootHeight = root->bounds().size.height;
    // In full-screen mode positionViews has set the frames itself; the covering view alone is
    // fitted here, over the whole root.
    if (m_fullScreenChart) {
        if (const auto& denied = deniedView()) denied->setFrame(root->bounds());
        return;
    }
    if (!portrait(orientation)) {
        if (m_newsWidgetContainer) m_newsWidgetContainer->setWidgetLayout(0, {kColumnWidth, 0, kNewsSideWidth, rootHeight});
        column_->setFrame({0, 0, kColumnWidth, rootHeight});
        // During the animation the masks stay off, as willRotateToInterfaceOrientation left them,
        // so the resizing of the root does not disturb the frames being animated.
        if (!animated) {
            if (m_newsWidgetContainer)
                m_newsWidgetContainer->view()->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
            column_->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleHeight);
        }
    } else {
        // The strip lies along the bottom edge, directly under the column, which is shorter by the
        // same height.
        if (m_newsWidgetContainer)
            m_newsWidgetContainer->setWidgetLayout(1, {0, rootHeight - kNewsStripHeight, root->bounds().size.width, kNewsStripHeight});
        column_->setFrame({0, 0, kColumnWidth, rootHeight - kNewsStripHeight});
        if (!animated) {
            if (m_newsWidgetContainer)
                m_newsWidgetContainer->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
            column_->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleHeight);
        }
    }
    if (m_newsWidgetImageView) {
        // Out of sight, where the panel's picture does not cover the column.
        if (!portrait(orientation)) {
            // Landscape: below the bottom edge. The old picture is of the portrait strip, so it
            // slides out downwards; in portrait the picture of the side panel goes to the right of
            // the column instead.
            m_newsWidgetImageView->setFrame({0, rootHeight, kColumnWidth, kNewsStripHeight});
        } else {
            m_newsWidgetImageView->setFrame({kColumnWidth, kNewsStripHeight, kNewsSideWidth, column_->frame().size.height});
        }
        if (!animated) {
            // Drops the snapshot as well as hiding it, so the bitmap is not kept until the next
            // rotation.
            m_newsWidgetImageView->setImage(nullptr);
            m_newsWidgetImageView->setHidden(true);
        }
    }
    // Covers the column and leaves the news uncovered.
    if (const auto& denied = deniedView()) denied->setFrame(column_->frame());
}

void F2QuoteViewControllerPad::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2QuoteViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Takes the masks off before the root changes size. They come back in
    // layoutForInterfaceOrientation when it is called with false.
    if (m_newsWidgetContainer) m_newsWidgetContainer->view()->setAutoresizingMask(AutoresizingMask::None);
    if (column_) column_->setAutoresizingMask(AutoresizingMask::None);
}

// Sets the stage for the animated rotation: a picture of the news takes its old place, while the
// real panel is laid out for the new orientation at its starting point. The animation then moves
// the picture out and the panel in.
void F2QuoteViewControllerPad::prepareLayoutForAnimationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) {
    if (!m_newsWidgetContainer || !m_newsWidgetImageView) return;
    auto news = m_newsWidgetContainer->view();
    // Frame and picture are taken before the panel gets its new layout below; afterwards they
    // would show the new form in the new place.
    m_newsWidgetImageView->setFrame(news->frame());
    m_newsWidgetImageView->setImage(platform::ui::ViewRenderer::snapshot(*news));
    m_newsWidgetImageView->setHidden(false);
    view()->bringSubviewToFront(m_newsWidgetImageView.get());
    const auto bounds = view()->bounds();
    if (!portrait(orientation)) {
        m_newsWidgetContainer->setWidgetLayout(0, {kColumnWidth, 0, kNewsSideWidth, kColumnWidth});
    } else {
        // Starts just under the bottom edge; the animation raises it by the strip's height to its
        // final place.
        m_newsWidgetContainer->setWidgetLayout(1, {0, bounds.size.height, bounds.size.width, kNewsStripHeight});
    }
}

void F2QuoteViewControllerPad::willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2QuoteViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    // Layout 1 is the strip under the column (portrait), 0 the column beside it (landscape).
    const bool layoutMatches = m_newsWidgetContainer && (m_newsWidgetContainer->widgetLayout() == 1) == portrait(orientation);
    // Animates when the news has to change between strip and side column. With no news, a
    // full-screen chart or a matching layout, the plain path below lays everything out directly.
    if (!m_fullScreenChart && m_newsWidgetContainer && !layoutMatches) {
        // The starting positions must be taken at once. If they were animated along with the
        // rotation, the panel would travel from its old place.
        View::performWithoutAnimation([this, orientation] { prepareLayoutForAnimationToInterfaceOrientation(orientation); });
        std::weak_ptr<F2QuoteViewControllerPad> weak = sharedAs<F2QuoteViewControllerPad>();
        View::animate(
            duration, 0, platform::ui::ViewAnimationOptions::CurveLinear,
            [weak, orientation] {
                if (auto self = weak.lock()) self->layoutForInterfaceOrientation(orientation, true);
            },
            [weak, orientation](bool) {
                // The screen may have gone by the end of the animation. If not, this last pass
                // restores the masks and hides the picture.
                if (auto self = weak.lock()) self->layoutForInterfaceOrientation(orientation, false);
            });
        return;
    }
    // Treats the rotation like a scroll so the header is pinned again and the quote line learns of
    // the new geometry, then lays out the column.
    if (column_) didScroll(*column_);
    positionViews();
}

void F2QuoteViewControllerPad::viewDidUnload() {
    F2QuoteViewController::viewDidUnload();
    // Later uses test the picture for null, so a rotation after this does without the animation's
    // preparation.
    m_newsWidgetImageView.reset();
}

// --- Appearing and refreshing.

void F2QuoteViewControllerPad::viewDidAppear(bool animated) {
    F2QuoteViewController::viewDidAppear(animated);
    // Registered before the refresh, so an answer that comes during the request is heard.
    if (model()) model()->addObserver(shared_from_this());
    refresh(false);
    // The appearance may run within a transition; without this the panels could be seen moving
    // into place.
    View::performWithoutAnimation([this] { layoutForInterfaceOrientation(currentOrientation(), false); });
    // True once a complete answer has put the security into the recents. On returning to this
    // screen the last viewed security is set to it again, while a ticker that has not loaded is
    // not recorded.
    if (recentAutoCompleteUpdated() && model()) {
        const auto context = userContext();
        if (const auto& lastViewed = context ? context->lastViewedSecurity() : nullptr)
            lastViewed->setTicker(model()->securityTickerString());
    }
    if (m_chartViewController && m_chartViewController->isViewLoaded()) {
        // The chart hint's anchor: the chart's size, 160 points above it.
        auto chart = m_chartViewController->view();
        // The chart's frame is in the column's coordinates and the anchor goes into the root view,
        // so the frame is converted, which also takes account of the scroll offset.
        auto frame = chart->superview() ? chart->superview()->convertRect(chart->frame(), view().get()) : chart->frame();
        frame.origin.y -= 160;
        auto anchor = View::create(frame);
        anchor->setBackgroundColor(platform::ui::Color::clear());
        // The anchor lies over the chart area and must let touches through to it.
        anchor->setUserInteractionEnabled(false);
        anchor->setAlpha(1);
        view()->addSubview(anchor);
        // The anchor is made afresh at each appearance; the setter removes the one before it.
        setTooltipView(anchor);
    }
    // No scrolling happens on appearance, so a recommendations panel already in view is told here.
    if (column_) invokeScrollDelegate(*column_);
}

void F2QuoteViewControllerPad::viewWillDisappear(bool animated) {
    F2QuoteViewController::viewWillDisappear(animated);
    // A full-screen chart hides the navigation bar through the stack item. It is given back on
    // leaving, so the next screen is not left without one.
    if (auto item = stackItem()) item->setHidesNavigationBar(false);
}

// Asks again for the quote and for the data of the panels made so far; those still missing are
// added when the answers come. The force flag is handed on unchanged to the model, widgets,
// header, map, movers and chart.
void F2QuoteViewControllerPad::refresh(bool force) {
    F2ViewController::refresh(force);
    // After a failure that marked the security as invalid nothing more is asked for. The mark goes
    // when a complete answer arrives.
    if (invalidSecurityLoaded() || !model()) return;
    showLoading();
    model()->requestData(force);
    // The quote line is asked for while it is unknown whether it has data, and again if it has.
    // Once it is known to have none, or when the line is switched off, the request is left out.
    if ((!model()->isQuoteLineDataStatusKnown() || model()->isQuoteLineDataAvailable()) && isNewQuoteLineEnabled())
        model()->requestQuoteLineData();
    for (const auto& container :
         {m_newsWidgetContainer, m_evtWidgetContainer, m_mgmtWidgetContainer, m_cfWidgetContainer, m_ibcmWidgetContainer})
        if (container && container->widget()) container->widget()->refresh(force);
    if (m_priceLineViewController) m_priceLineViewController->refresh(force);
    // The slot gives a plain view controller, and one that is not an F2ViewController has no
    // refresh to call.
    if (auto map = std::dynamic_pointer_cast<F2ViewController>(m_sectorsViewController)) map->refresh(force);
    if (m_moversViewController) m_moversViewController->refresh(force);
    if (m_chartViewController) m_chartViewController->fetch(force);
    // The user's coverage may change during a session: each refresh asks again.
    if (m_ibcmCore) m_ibcmCore->refreshPresenceStatus();
}

// --- The model.

void F2QuoteViewControllerPad::observedObjectDidChange(QuoteSecurityModel& model) {
    F2QuoteViewController::observedObjectDidChange(model);
    if (m_priceLineViewController) m_priceLineViewController->updateFromModel(model);
}

// An incomplete answer counts as cached data: it fills the description and panels too, but does
// not clear the invalid mark or touch the recents. Several answers may come for one screen, so the
// steps at the end must bear being repeated.
void F2QuoteViewControllerPad::modelDataLoadCompleted(bool complete, double timestamp) {
    F2QuoteViewController::modelDataLoadCompleted(complete, timestamp);
    if (!model()) return;
    if (complete) {
        setInvalidSecurityLoaded(false);
        refreshCompleted(platform::Date{timestamp});
        if (m_priceLineViewController) m_priceLineViewController->updateFromModel(*model());
        updateRecentAutoCompleteModel();
    } else {
        refreshedFromCache(platform::Date{timestamp});
    }
    // An answer can arrive before the view is loaded. What follows works on views, and the next
    // answer after loading fills them.
    if (!isViewLoaded()) return;
    changeDescriptionForModel(*model());
    setUpSecuritySpecificPanels();
    addIBCMWidgetIfRequired();
}

// Called after each model answer and after each presence answer, since either may be the last one
// needed. The first test makes the repeated calls harmless: once the panel exists nothing is
// added.
void F2QuoteViewControllerPad::addIBCMWidgetIfRequired() {
    const auto& slots = panelSlots();
    if (m_ibcmWidgetContainer || !column_ || !model() || !m_ibcmCore || !slots.developments) return;
    if (!m_ibcmCore->mayHaveDevelopmentsForSecurity(model()->kestrolanUniqueId())) return;
    m_ibcmWidgetContainer = containerFor(slots.developments(userContext(), *model(), m_ibcmCore), 1, kDevelopmentsHeight);
    if (!m_ibcmWidgetContainer) return;
    F2Utils::setWidth(&*m_ibcmWidgetContainer->view(), column_->bounds().size.width);
    m_ibcmWidgetContainer->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    column_->addSubview(m_ibcmWidgetContainer->view());
    // Gives the new panel its place in the stack and moves those beneath it down, before its list
    // is asked for.
    positionViews();
    // The first list comes at once.
    refreshIBCMDevelopments();
}

// The panel shows what this screen's core gives: asked here at each refresh, loaded in
// `didGetDevelopments`.
void F2QuoteViewControllerPad::refreshIBCMDevelopments() {
    // The id is optional and must be present, because it is dereferenced for the request below.
    if (!model() || !model()->kestrolanUniqueId() || !m_ibcmWidgetContainer || !m_ibcmCore) return;
    // Shown before the request, as the answer may come during the call. didGetDevelopments or
    // didNotGetDevelopments takes it away.
    if (auto panel = std::dynamic_pointer_cast<F2IBCMDevelopmentsPanel>(m_ibcmWidgetContainer->widget())) panel->showSpinnerIfNeeded();
    m_ibcmCore->refreshDevelopmentsForSecurity(*model()->kestrolanUniqueId());
}

void F2QuoteViewControllerPad::didGetPresenceStatusForCoverageMonitor() {
    if (!isViewLoaded()) return;
    // With the panel in place a new status reloads its list; without it the status may be what
    // allows the panel to be added.
    if (m_ibcmWidgetContainer) refreshIBCMDevelopments();
    else addIBCMWidgetIfRequired();
}

void F2QuoteViewControllerPad::didGetDevelopments(const std::vector<std::shared_ptr<const F2IBCMEventModel>>& developments,
                                                  const std::string& uniqueId) {
    // An answer for another security is dropped. A model without an id matches no answer, because
    // an empty optional is never equal to a string.
    if (!model() || model()->kestrolanUniqueId() != uniqueId || !m_ibcmWidgetContainer) return;
    auto panel = std::dynamic_pointer_cast<F2IBCMDevelopmentsPanel>(m_ibcmWidgetContainer->widget());
    if (!panel) return;
    panel->hideSpinner();
    panel->loadData(developments, true);
}

void F2QuoteViewControllerPad::didNotGetDevelopments(const std::string& uniqueId) {
    if (!model() || model()->kestrolanUniqueId() != uniqueId || !m_ibcmWidgetContainer) return;
    // Stops the spinner and leaves the list as it was, so a failed request does not empty the
    // panel.
    if (auto panel = std::dynamic_pointer_cast<F2IBCMDevelopmentsPanel>(m_ibcmWidgetContainer->widget())) panel->hideSpinner();
}

void F2QuoteViewControllerPad::modelDataLoadFailedWithFailType(int type) {
    F2QuoteViewController::modelDataLoadFailedWithFailType(type);
    refreshFailed();
    // Type 2 alone marks the security as invalid and alerts the user. The flag also keeps the
    // alert to one: further failures are silent until a complete answer clears it.
    if (type != 2 || invalidSecurityLoaded()) return;
    setInvalidSecurityLoaded(true);
    F2AlertView::showTitle(kFailedTitle, std::string(kFailedMessage) + "\n\"" + title() + "\"", "OK", {});
}

// --- Panels.

void F2QuoteViewControllerPad::setUpSecuritySpecificPanels() {
    if (!model() || !column_) return;
    const auto context = userContext();
    const auto& slots = panelSlots();
    auto self = sharedAs<F2QuoteViewControllerPad>();
    bool addedRecommendations = false;
    // The model's answer decides between index panels and recommendations. This runs after each
    // answer, so a panel is made only when its pointer is still null.
    if (model()->isIndex()) {
        m_priceLineViewController->setAllowTransition(true);
        if (!m_sectorsViewController && slots.marketMap) {
            m_sectorsViewController = slots.marketMap(context, model());
            if (m_sectorsViewController) {
                addChildViewController(m_sectorsViewController);
                column_->addSubview(m_sectorsViewController->view());
                // New panels go to the back of the column, so the pinned header passes over them
                // when the column scrolls.
                column_->sendSubviewToBack(m_sectorsViewController->view().get());
            }
        }
        if (!m_moversViewController) {
            m_moversViewController = F2QuoteIMOVSummaryViewControllerPad::initWithSecurityModel(model(), context);
            m_moversViewController->setDelegate(self);
            addChildViewController(m_moversViewController);
            column_->addSubview(m_moversViewController->view());
            column_->sendSubviewToBack(m_moversViewController->view().get());
        }
    } else {
        m_priceLineViewController->setAllowTransition(false);
        m_sectorsViewController.reset();
        m_moversViewController.reset();
        // True just for the call that made the panel, not when it was there already.
        addedRecommendations = addRecommendationsIfAvailable();
    }
    // Comes before the visibility check below, which reads the new panel's frame.
    positionViews();
    // A panel that arrives already in view is told so now, as at the screen's appearance.
    if (addedRecommendations && column_) invokeScrollDelegate(*column_);
}

// Makes the recommendations panel once. It returns true only if this call added it; the caller
// then has to lay out the column and check whether the panel is in view. Indexes, missing slots
// and a security without coverage give false.
bool F2QuoteViewControllerPad::addRecommendationsIfAvailable() {
    if (m_anrViewController || !model() || !column_ || model()->isIndex()) return false;
    const auto context = userContext();
    const auto& slots = panelSlots();
    if (!slots.recommendations || !slots.recommendationsAvailable) return false;
    if (!slots.recommendationsAvailable(context, *model())) {
        // The availability may be learnt after the last load: ask again when it is.
        if (!m_anrAvailabilityObservation && slots.recommendationsAvailabilityChanged) {
            // The screen owns the observation, so the callback refers back weakly. It calls this
            // same method again: if the panel is still not available nothing changes, and the
            // stored observation keeps a second one from being made.
            std::weak_ptr<F2QuoteViewControllerPad> weak = sharedAs<F2QuoteViewControllerPad>();
            m_anrAvailabilityObservation = slots.recommendationsAvailabilityChanged(context, [weak] {
                auto self = weak.lock();
                if (!self || !self->isViewLoaded() || !self->addRecommendationsIfAvailable()) return;
                self->positionViews();
                self->invokeScrollDelegate(*self->column_);
            });
        }
        return false;
    }
    m_anrViewController = slots.recommendations(context, model());
    if (!m_anrViewController) return false;
    // The panel exists now, so availability need no longer be watched.
    m_anrAvailabilityObservation.reset();
    // Kept as a weak reference, and only if the panel takes the scroll message; otherwise
    // invokeScrollDelegate finds no receiver.
    if (std::dynamic_pointer_cast<F2QuoteViewControllerScrollDelegate>(m_anrViewController)) m_scrollDelegate = m_anrViewController;
    m_anrViewController->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    addChildViewController(m_anrViewController);
    column_->addSubview(m_anrViewController->view());
    column_->sendSubviewToBack(m_anrViewController->view().get());
    return true;
}

// A child with a new height moves everything beneath it, so the whole column is laid out again.
void F2QuoteViewControllerPad::viewControllerDidChangeHeight(platform::ui::ViewController&) { positionViews(); }

void F2QuoteViewControllerPad::priceLineControllerDidOpenDetails(platform::ui::ViewController& priceLine, bool open) {
    if (!m_chartViewController || !priceLine.isViewLoaded()) return;
    // With a header 120 high and an offset of 30, closing gives 150, as the pinned header then
    // ends at 150 in the column, while opening gives 120. Without a column the offset counts as 0.
    const double top = F2Utils::height(&*priceLine.view()) + (open || !column_ ? 0 : column_->contentOffset().y);
    F2Utils::setTop(&*m_chartViewController->view(), top);
    // The background keeps this top, whereas the chart's top is set afresh by positionViews just
    // below.
    F2Utils::setTop(&*m_chartBackgroundView, top);
    positionViews();
}

// Switches between the chart in the column and the chart over the whole screen. The flag must be
// set before the animation starts, because positionViews chooses its layout by it.
void F2QuoteViewControllerPad::chartViewControllerDidExpand(platform::ui::ViewController&, bool expand) {
    if (!column_) return;
    // The full-screen chart must stay put, so the column cannot scroll until it is closed again.
    column_->setScrollEnabled(!expand);
    const double allowance = expand ? statusBarAllowance() : 0;
    if (auto item = stackItem()) item->setHidesNavigationBar(expand);
    m_fullScreenChart = expand;
    const auto bounds = view()->bounds();
    const double height = expand ? bounds.size.height - 40 - allowance : kChartHeight;
    const double width = expand ? bounds.size.width : kColumnWidth;
    // Uses the navigation bar's own duration, so chart and bar move together.
    animateChartHeight(height, width, platform::ui::NavigationController::kHideShowBarDuration, expand);
}

void F2QuoteViewControllerPad::animateChartHeight(double height, double width, double duration, bool expand) {
    auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(quoteLineViewController());
    // On opening, the chart comes to the front before it grows, so it covers the panels as it
    // moves. On closing, the headers return to the front only when the animation has ended.
    if (expand) {
        column_->bringSubviewToFront(m_chartViewController->view().get());
        if (line) line->setShowsTicker(true);
    }
    std::weak_ptr<F2QuoteViewControllerPad> weak = sharedAs<F2QuoteViewControllerPad>();
    const auto options = static_cast<platform::ui::ViewAnimationOptions>(
        static_cast<unsigned>(platform::ui::ViewAnimationOptions::BeginFromCurrentState) |
        static_cast<unsigned>(platform::ui::ViewAnimationOptions::CurveEaseOut));
    View::animate(
        duration, 0, options,
        [weak, line, height, width, expand] {
            auto self = weak.lock();
            if (!self) return;
            // Back to the top first: both layouts reckon from an unscrolled column, and a scrolled
            // one would show the chart out of place.
            self->column_->setContentOffset({0, 0}, true);
            self->positionViews();
            // With the new line the chart has its size from positionViews. With the form's own
            // header the height and width passed in are set once more, after the header has
            // changed its mode.
            if (self->isUsingNewQuoteLine() && line) {
                line->hideDetails();
                line->setInCondensedMode(expand);
            } else {
                self->m_priceLineViewController->fullScreenChartMode(expand);
                auto chart = self->m_chartViewController->view();
                F2Utils::setHeight(&*chart, height);
                F2Utils::setWidth(&*chart, width);
            }
        },
        [weak, line, expand](bool) {
            auto self = weak.lock();
            if (!self || expand) return;
            // The price line is raised first and the quote line after it, so the quote line ends
            // on top.
            self->column_->bringSubviewToFront(self->m_priceLineViewController->view().get());
            if (line && line->isViewLoaded()) self->column_->bringSubviewToFront(line->view().get());
            if (line) line->setShowsTicker(false);
        });
}

// --- Description.

void F2QuoteViewControllerPad::changeDescriptionForModel(const QuoteSecurityModel& model) {
    const std::string name = model.securityName().value_or("");
    const std::string description = model.securityDescription().value_or("");
    // Without a description the panel shows a fixed text under the security's name.
    if (description.empty()) {
        setDescriptionLabel(kNoDescription, name, true);
        return;
    }
    // Finds out whether the description opens with the name. If it does, the name is highlighted
    // where it stands; if not, or if there is no name, a heading is put above the text.
    bool startsWithName = false;
    if (!name.empty()) {
        // Ranges are counted in UTF-16 units, not bytes. The match is anchored, so name length
        // plus one is enough to search: 9 units for a name of 8. The minimum keeps the range
        // inside a description shorter than the name.
        const std::size_t within = std::min(platform::text::utf16Length(name) + 1, platform::text::utf16Length(description));
        const auto found = platform::text::rangeOf(
            description, name, platform::text::CompareOptions::caseInsensitive | platform::text::CompareOptions::anchored, {0, within});
        startsWithName = found.location != platform::text::Range::notFound;
    }
    setDescriptionLabel(description, name, !startsWithName);
}

// Builds the text, picks a font size, colours the name white and the rest amber, then fits the
// panel's height and lays out the column. Before setupViews there is no label and the call does
// nothing.
void F2QuoteViewControllerPad::setDescriptionLabel(const std::string& text, const std::string& securityName, bool separateSecurityName) {
    if (!m_descriptionLabel) return;
    std::string shown = text;
    std::string nameToFind = securityName;
    if (separateSecurityName) {
        // A security without a name gets its ticker as the heading.
        const std::string heading = !securityName.empty() ? securityName : (model() ? model()->securityTickerString() : std::string());
        // The blank after the heading matters: the search below ends the white part at the first
        // blank after the name.
        shown = heading + " \n\n" + text;
        nameToFind = heading;
    }
    const std::size_t length = platform::text::utf16Length(shown);
    std::size_t nameEnd = 0;
    if (!nameToFind.empty()) {
        const std::size_t within = std::min(platform::text::utf16Length(nameToFind) + 1, length);
        const auto found = platform::text::rangeOf(
            shown, nameToFind, platform::text::CompareOptions::caseInsensitive | platform::text::CompareOptions::anchored, {0, within});
        if (found.location != platform::text::Range::notFound) {
            const std::size_t matchEnd = found.location + found.length;
            // Takes the white part to the end of the word. With the heading ABC the blank is at 3
            // and three units are white; with a text that opens "ABC, a maker" the blank is at 4,
            // so the comma is white too. With no blank after the name the end falls back to the
            // start of the match, which is 0, and the text is all amber.
            const auto blank = platform::text::rangeOf(shown, " ", platform::text::CompareOptions::none, {matchEnd, length - matchEnd});
            nameEnd = blank.location != platform::text::Range::notFound ? blank.location : found.location;
        }
    }
    // The largest whole size from 15 down at which the text fits 105 points; at 8 points the text
    // stops shrinking (smaller would be unreadable) and the panel grows to fit it instead.
    double size = kDescriptionFontSize;
    double height = descriptionHeight(shown, size);
    while (height > kDescriptionMaxHeight && size > kDescriptionMinFontSize) {
        size -= 1;
        height = descriptionHeight(shown, size);
    }
    descriptionFontSize_ = size;
    platform::ui::AttributedString attributed(shown);
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::systemFont(size));
    platform::ui::TextAttributes white;
    white.color = UIColorF2Theme::F2white();
    white.font = font;
    platform::ui::TextAttributes amber;
    amber.color = UIColorF2Theme::F2amber();
    amber.font = font;
    // The two runs join at nameEnd and together cover the whole text. When nothing is highlighted
    // the empty white run is left out and the amber one starts at 0.
    if (nameEnd > 0) attributed.runs.push_back({{0, nameEnd}, white});
    attributed.runs.push_back({{nameEnd, length - nameEnd}, amber});
    m_descriptionLabel->setAttributedString(std::move(attributed));
    F2Utils::setHeight(&*m_descriptionLabel, height);
    const double scale = platform::ui::Screen::main().scale();
    // Adds 20 points of margin and rounds to whole pixels, so the edge is sharp. For a text 90.3
    // high at scale 2, 110.3 becomes 220.6 pixels, then 221, which is 110.5 points.
    F2Utils::setHeight(&*m_descriptionView, std::round((height + 20) * scale) / scale);
    // Centred after the panel has its new height, which leaves about 10 points above and below the
    // text.
    m_descriptionLabel->setCenter({m_descriptionView->bounds().size.width / 2, m_descriptionView->bounds().size.height / 2});
    if (m_chartViewController && m_chartViewController->isViewLoaded())
        F2Utils::setTop(&*m_descriptionView, F2Utils::bottom(&*m_chartViewController->view()));
    positionViews();
}

// --- Search.

void F2QuoteViewControllerPad::findQuote() {
    // The button works as a switch: if the search is open, pressing it closes the popover and does
    // not open a second one.
    if (searchVc_) {
        if (auto popover = f2PopoverController(*searchVc_)) popover->dismissPopoverAnimated(true);
        searchVc_.reset();
        return;
    }
    searchVc_ = F2QuoteSearchViewController::create(userContext());
    auto popover = F2PopoverController::presentViewController(searchVc_, findButton_);
    // Needed to hear of a popover closed in another way than by the button. Without it searchVc_
    // would stay set and the next press would only clear it.
    if (popover) popover->setDelegate(std::dynamic_pointer_cast<F2PopoverControllerDelegate>(shared_from_this()));
}

void F2QuoteViewControllerPad::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    // Compares the content, so the dismissal of a different popover leaves the open search alone.
    if (searchVc_ && popover.contentViewController() == searchVc_) searchVc_.reset();
}

// --- Scrolling.

void F2QuoteViewControllerPad::didScroll(platform::ui::ScrollView& scrollView) {
    // The background scroll view reports here too and must not move the header.
    if (&scrollView != column_.get() || !m_priceLineViewController) return;
    // The header stays pinned at the top of the column.
    m_priceLineViewController->view()->layer()->setPosition({0, std::max(0.0, scrollView.contentOffset().y)});
    // Follows the pinning, so the header controllers see the position that belongs to this offset.
    // Pulling down past the top gives a negative offset; the header then stays at 0 and moves with
    // the content.
    m_priceLineViewController->scrollViewDidScroll(scrollView);
    if (auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(quoteLineViewController())) line->scrollViewDidScroll(scrollView);
    updateQuoteLineViewPosition();
}

void F2QuoteViewControllerPad::didEndDecelerating(platform::ui::ScrollView& scrollView) {
    if (&scrollView != column_.get()) return;
    if (m_priceLineViewController) m_priceLineViewController->scrollViewDidEndDecelerating(scrollView);
    // The panel is told when scrolling comes to rest, not at each step. A drag that goes on to
    // decelerate is left to this method by didEndDragging, so one movement does not report twice.
    invokeScrollDelegate(scrollView);
}

void F2QuoteViewControllerPad::didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) {
    if (&scrollView != column_.get()) return;
    if (m_priceLineViewController) m_priceLineViewController->scrollViewDidEndDragging(scrollView, willDecelerate);
    if (!willDecelerate) invokeScrollDelegate(scrollView);
}

// Tells the recommendations panel that it can be seen. It is called again at each stop while the
// panel is in view, so the receiver must expect repeats.
void F2QuoteViewControllerPad::invokeScrollDelegate(platform::ui::ScrollView& scrollView) {
    auto panel = m_scrollDelegate.lock();
    auto delegate = std::dynamic_pointer_cast<F2QuoteViewControllerScrollDelegate>(panel);
    if (!delegate || !panel->isViewLoaded()) return;
    // The bounds of a scroll view begin at its content offset, so they are the visible part in the
    // same coordinates as the panel's frame.
    const auto visible = scrollView.bounds();
    const auto frame = panel->view()->frame();
    // Touching edges do not count. With 900 points visible from 0, a panel starting at 900 is not
    // seen; at an offset of 1 it is.
    const bool meets = frame.origin.y < visible.origin.y + visible.size.height && frame.origin.y + frame.size.height > visible.origin.y &&
                       frame.origin.x < visible.origin.x + visible.size.width && frame.origin.x + frame.size.width > visible.origin.x;
    if (meets) delegate->onScrollViewAppear();
}

// The company id from the quote line, or an empty string while the line has no identity or the id
// is missing or null. An id that is not a string is turned into text, so it can be compared with
// the stored one.
std::string F2QuoteViewControllerPad::quoteLineKXID() const {
    const auto& line = model() ? model()->quoteLineDataModel() : nullptr;
    if (!line || !line->securityIdentity() || !line->securityIdentity()->isDictionary()) return {};
    const auto* id = line->securityIdentity()->find("kxidCompany");
    if (!id || id->isNull()) return {};
    return id->isString() ? id->stringValue() : id->description();
}

void F2QuoteViewControllerPad::quoteLineDataLoadCompleted(bool hasDate, double timestamp) {
    F2QuoteViewController::quoteLineDataLoadCompleted(hasDate, timestamp);
    // Only equities have the events and management panels that this answer can change.
    if (!model() || !m_equityPanels) return;
    const auto context = userContext();
    const auto& slots = panelSlots();
    // The quote line may name the security differently: a new widget for the new identity.
    const std::string ticker = model()->normalisedTicker();
    // An empty ticker never replaces a widget, and the same ticker does not rebuild it. The new
    // ticker is stored before the slot is asked, so if the slot gives no widget the old one stays
    // and the slot is not asked again for that ticker.
    if (m_evtWidgetContainer && slots.events && !ticker.empty() && ticker != eventsTicker_) {
        eventsTicker_ = ticker;
        if (auto widget = slots.events(context, *model())) m_evtWidgetContainer->setWidget(widget);
    }
    const std::string company = quoteLineKXID();
    // Follows the same rule for the company id. If the id was empty at view load, the first answer
    // with an id makes a new widget, and later answers with the same id change nothing.
    if (m_mgmtWidgetContainer && slots.management && !company.empty() && company != managementCompany_) {
        managementCompany_ = company;
        // The container stays and only its widget is changed, so the panel keeps its place and the
        // column needs no new layout.
        if (auto widget = slots.management(context, *model())) m_mgmtWidgetContainer->setWidget(widget);
    }
}
