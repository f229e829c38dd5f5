/*
 * Builds a grid screen with a small panel of captions and values above it, and fills in the last
 * price when the quote line answers. The factory sets the names and the quote core, and loading
 * the view starts the quote request. Setting up the controls measures the texts, lays out the
 * panel and hands it to the base class as its accessory view. The largest cell size is shared
 * state: it is computed from the current texts and read whenever the layout asks for an item's
 * size, so it must be measured again before the panel reloads with a new text.
 */
#include "src/analysts/ui/History/F2ANRAnalystHistoryViewController.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/History/CollectionViewElement.h"
#include "src/analysts/ui/History/F2ANRHistoryMarketViewData.h"
#include "src/analysts/ui/History/F2ANRSimpleSeparatedFlowLayout.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

std::shared_ptr<F2ANRAnalystHistoryViewController> F2ANRAnalystHistoryViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& layoutID, const std::string& gridID,
    const std::string& security, const F2ANRAnalystHistoryData& analystData) {
    auto screen = F2MonSvGridViewController::create<F2ANRAnalystHistoryViewController>(
        userContext, {.title = kTitle, .componentID = "ANR", .security = security, .requestGridData = true});
    screen->m_analystData = analystData;
    screen->setLayoutID(layoutID);
    screen->setGridID(gridID);
    // The bar is set up only when the screen has a stack item; the rest of the set-up doesn't
    // depend on it.
    if (auto item = screen->stackItem()) {
        item->setHidesTimestamp(true);
        // The security in amber at the left of the bar.
        auto holder = F2ActionItem::create(0);
        holder->setFrame(ui::Rect{0, 0, 60, 35});
        auto label = ui::Label::create(ui::Rect{5, 0, 50, 35});
        label->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
        label->setTextColor(UIColorF2Theme::F2amber());
        label->setFont(UIFontF2Theme::F2avenirBlack(14).value_or(ui::Font::boldSystemFont(14)));
        label->setBackgroundColor(ui::Color::clear());
        label->setText(security);
        holder->addSubview(label);
        item->setLeftActionItems(F2AppStackItem::ActionItems{holder});
    }
    // Without a user context, transport or manager the requester stays null, and the core is still
    // created, so later code can use it without a null check.
    std::shared_ptr<F2DataRequester> requester;
    if (userContext && userContext->transport() && userContext->tarvoManager())
        requester = F2QuoteLineCore::makeDataRequester(userContext->transport(), userContext->tarvoManager());
    screen->m_quoteLineCore = F2QuoteLineCore::create(requester, security);
    // The screen owns the core, so the core gets only a weak reference back; a strong one would
    // keep both alive for good. This needs the finished shared pointer, so it happens here and not
    // in a constructor.
    screen->m_quoteLineCore->setDelegate(std::weak_ptr<F2QuoteLineCoreDelegate>(screen));
    return screen;
}

F2ANRAnalystHistoryViewController::~F2ANRAnalystHistoryViewController() = default;

void F2ANRAnalystHistoryViewController::viewDidLoad() {
    F2ANRMonSvViewController::viewDidLoad();
    m_quoteLineCore->refreshQuoteLineData();
}

// The cases follow the order of kRowNames, so a change to one needs the same change to the other.
// The last price is empty until a quote arrives.
std::optional<std::string> F2ANRAnalystHistoryViewController::valueForRow(std::size_t row) const {
    switch (row) {
        case 0: return m_analystData.analyst;
        case 1: return m_analystData.firm;
        case 2: return m_analystData.company;
        case 3: return m_lastPriceText;
        default: return std::nullopt;
    }
}

// Width and height are maximised separately, so they may come from different rows. Starting from
// zero lets the size shrink again when a text gets shorter.
void F2ANRAnalystHistoryViewController::findBiggestCell() {
    ui::Size biggest{0, 0};
    for (std::size_t i = 0; i < kRowNames.size(); ++i) {
        const ui::Size size = CollectionViewElement::sizeForDescriptionText(std::string(kRowNames[i]), valueForRow(i));
        biggest.width = std::max(biggest.width, size.width);
        biggest.height = std::max(biggest.height, size.height);
    }
    m_biggestCellSize = biggest;
}

void F2ANRAnalystHistoryViewController::setupControls() {
    // Measured first, because preparing the layout below asks the delegate for item sizes, which
    // come from this result.
    findBiggestCell();
    auto layout = F2ANRSimpleSeparatedFlowLayout::create();
    // With no gap, four quarter-width cells fill a line exactly; any spacing would push the fourth
    // to the next line.
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    layout->setSectionInset(ui::EdgeInsets{5, 5, 5, 5});
    m_collectionView = ui::CollectionView::create(ui::Rect{0, 0, view()->bounds().width(), 100}, layout);
    m_collectionView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_collectionView->registerCellClass(kCellIdentifier,
                                        [](const std::string&) { return CollectionViewElement::initWithFrame(ui::Rect{}); });
    auto self = sharedAs<F2ANRAnalystHistoryViewController>();
    m_collectionView->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    m_collectionView->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(std::static_pointer_cast<ui::CollectionViewDelegateFlowLayout>(self)));
    auto background = ui::View::create(m_collectionView->bounds());
    background->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    background->setBackgroundColor(view()->backgroundColor());
    background->setOpaque(true);
    m_collectionView->setBackgroundView(background);
    // The height of 100 given above is provisional. Preparing the layout now makes the real
    // content height known, and the frame takes it over while keeping the full width of the view.
    layout->prepareLayout();
    ui::Rect frame = m_collectionView->frame();
    frame.size = layout->collectionViewContentSize();
    frame.size.width = view()->bounds().width();
    m_collectionView->setFrame(frame);
    setAccessoryView(m_collectionView);
}

bool F2ANRAnalystHistoryViewController::shouldShowAccessoryViewForInterfaceOrientation(ui::InterfaceOrientation) {
    // The number of cells to a line depends on the width, so the old layout is dropped and
    // computed again before its height is passed on. Before the panel exists there is nothing to
    // measure.
    if (m_collectionView) {
        const auto& layout = m_collectionView->collectionViewLayout();
        layout->invalidateLayout();
        layout->prepareLayout();
        setAccessoryViewHeight(layout->collectionViewContentSize().height);
    }
    return true;
}

std::shared_ptr<F2ANRMarketViewData> F2ANRAnalystHistoryViewController::makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) {
    return F2ANRHistoryMarketViewData::create(gridData);
}

void F2ANRAnalystHistoryViewController::quoteLineCoreDidGetDataModel(F2QuoteLineCore&, const std::shared_ptr<F2QuoteLineDataModel>& model,
                                                                     std::optional<platform::Date>) {
    // An absent or invalid model leaves the price already shown in place.
    if (!model || !model->isValid()) return;
    const auto& primary = model->primaryValue();
    std::string text = primary ? primary->textValue() : std::string();
    // Without a meta value the price stands alone.
    const auto& meta = model->primaryMetaValues();
    // The first meta text follows the price after a space: "A" and "B" give "A B".
    if (!meta.empty() && meta.front()) text += " " + meta.front()->textValue();
    m_lastPriceText = text;
    // Measured before the reload, so that the sizes asked for afterwards count the new price. The
    // answer may come before the panel is built; the text is then kept for when it is.
    findBiggestCell();
    if (m_collectionView) m_collectionView->reloadData();
}

void F2ANRAnalystHistoryViewController::quoteLineCoreDidNotGetDataModel(F2QuoteLineCore&) {}

std::size_t F2ANRAnalystHistoryViewController::numberOfItems(ui::CollectionView&, std::size_t) { return kRowNames.size(); }

std::shared_ptr<ui::CollectionViewCell> F2ANRAnalystHistoryViewController::cellForItem(ui::CollectionView& collectionView,
                                                                                      const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<CollectionViewElement>(collectionView.dequeueReusableCell(kCellIdentifier, indexPath));
    if (!cell) return nullptr;
    const std::size_t item = indexPath.item();
    cell->setDescriptionText(item < kRowNames.size() ? kRowNames[item] : "");
    // A missing value is written as an empty text, or a reused cell would go on showing its former
    // one.
    cell->setValueText(valueForRow(item).value_or(""));
    return cell;
}

// Picks the narrowest share of the width that is strictly larger than the biggest cell. With 400
// usable, a biggest width of 90 gives 100, exactly 100 gives 200, and 200 or more gives the full
// 400. The height passes through unchanged.
ui::Size F2ANRAnalystHistoryViewController::itemSize(double usableWidth, ui::Size biggest) {
    double width = usableWidth;
    if (biggest.width < usableWidth * 0.25) width = usableWidth * 0.25;
    else if (biggest.width < usableWidth * 0.5) width = usableWidth * 0.5;
    return {width, biggest.height};
}

std::optional<ui::Size> F2ANRAnalystHistoryViewController::sizeForItem(ui::CollectionView& collectionView, ui::CollectionViewLayout& layout,
                                                                      const ui::IndexPath&) {
    const auto* flow = dynamic_cast<ui::CollectionViewFlowLayout*>(&layout);
    const ui::EdgeInsets insets = flow ? flow->sectionInset() : ui::EdgeInsets{};
    // The section insets come off first, so a 410 wide panel with 5 on either side shares out 400.
    return itemSize(collectionView.bounds().width() - insets.left - insets.right, m_biggestCellSize);
}
