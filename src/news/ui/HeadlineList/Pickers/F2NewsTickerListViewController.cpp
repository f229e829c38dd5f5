/*
 * Builds the picker's table, asks the Pramble core for its rows and reacts to the answers. A null
 * m_source means the level of sources, a set one the level of that source's lists, and requests,
 * callbacks, cells and taps all branch on it. viewDidLoad makes the table and overlay and then
 * requests; the core answers through the prambleLazyCore callbacks. Those drop answers for another
 * level or source and pass the rest to updatePrambleItem, which replaces m_items, reloads the
 * table and hides the overlay. A tapped source opens a second picker on the same core, while a
 * tapped list goes to the delegate.
 */
#include "src/news/ui/HeadlineList/Pickers/F2NewsTickerListViewController.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {
constexpr const char* kTickerListCellIdentifier = "fF2NewsTickerListViewControllerCell";
}  // namespace

std::shared_ptr<F2NewsTickerListViewController> F2NewsTickerListViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<PrambleLazyCoreWithObservers> core) {
    return create(userContext, std::move(core), nullptr);
}

// Registration happens here and not in the constructor because the observer is passed as a shared
// pointer, which does not exist until make_shared returns. A picker made directly through the
// constructor hears nothing from the core.
std::shared_ptr<F2NewsTickerListViewController> F2NewsTickerListViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<PrambleLazyCoreWithObservers> core,
    std::shared_ptr<F2PrambleItem> sourcePrambleItem) {
    auto picker = std::make_shared<F2NewsTickerListViewController>(userContext, std::move(core), std::move(sourcePrambleItem));
    // Tests the member, since the parameter `core` was moved from on the line above.
    if (picker->m_core) picker->m_core->addObserver(picker);
    return picker;
}

F2NewsTickerListViewController::F2NewsTickerListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                               std::shared_ptr<PrambleLazyCoreWithObservers> core,
                                                               std::shared_ptr<F2PrambleItem> sourcePrambleItem)
    : F2ViewController(userContext), m_core(std::move(core)), m_source(std::move(sourcePrambleItem)) {}

F2NewsTickerListViewController::~F2NewsTickerListViewController() {
    // Past the last owner: a non-owning handle names this screen to the core.
    if (m_core) m_core->removeObserver(std::shared_ptr<platform::Object>(std::shared_ptr<platform::Object>{}, this));
    // The root view holds the table too, so it may outlive this screen. Both links are cut so that
    // a surviving table has no way back here. The table is null if the view was never loaded.
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>());
    }
}

// Gives an empty string both on the first level and for a source without a code, so callers that
// compare codes test m_source first.
std::string F2NewsTickerListViewController::sourceCode() const {
    return m_source && m_source->code() ? *m_source->code() : std::string();
}

void F2NewsTickerListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The second level is titled with its source's name; no source, no name or an empty name falls
    // back to "Ticker Lists".
    setTitle(m_source && m_source->name() && !m_source->name()->empty() ? *m_source->name() : std::string(kTitle));
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDelegate(sharedAs<F2NewsTickerListViewController>());
    m_tableView->setDataSource(sharedAs<F2NewsTickerListViewController>());
    m_tableView->setSectionHeaderHeight(0);
    m_tableView->setSectionFooterHeight(0);
    root->addSubview(m_tableView);
    // Made before the request below, because requestItemsCached shows the overlay only if it
    // exists, and an answer needs it and the table in place.
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    requestItemsIfNeeded();
}

void F2NewsTickerListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (!m_tableView) return;
    // On return from a pushed second level the tapped source is still selected, so its highlight
    // is faded out here.
    if (auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, true);
}

void F2NewsTickerListViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    // The two flags have opposite senses: refresh(true) asks with allowCached false,
    // refresh(false) accepts cached data.
    requestItemsCached(!force);
}

void F2NewsTickerListViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    // Gives an empty list another chance once the transport runs. Before the view is loaded
    // nothing is asked, as viewDidLoad makes the first request itself.
    if (isViewLoaded()) requestItemsIfNeeded();
}

void F2NewsTickerListViewController::requestItemsIfNeeded() {
    // Empty covers "not answered yet", "failed" and "answered with nothing" alike, so each of
    // these is asked for again. Rows already present are kept without a request.
    if (m_items.empty()) requestItemsCached(true);
}

void F2NewsTickerListViewController::requestItemsCached(bool allowCached) {
    if (m_loadingView && view()) m_loadingView->showLoadingInView(view(), "Loading...", F2ModalLoadingView::defaultOverlayAlpha(), true, {});
    if (!m_core) return;
    if (m_source)
        m_core->refreshHeadersForSource(sourceCode(), allowCached);
    else
        m_core->refreshSources(allowCached);
}

// Replaces the rows outright; nothing is merged with the former ones. The header has three cases:
// a non-empty error shows its text, rows without an error show no header, and no rows without an
// error show kNoLists. Before viewDidLoad there is no table, so only m_items changes; if it then
// holds rows, viewDidLoad skips its request.
void F2NewsTickerListViewController::updatePrambleItem(std::vector<std::shared_ptr<F2PrambleItem>> items,
                                                       const std::optional<std::string>& error) {
    m_items = std::move(items);
    if (m_tableView) {
        if (error && !error->empty())
            m_tableView->setTableHeaderView(errorHeaderWithText(*error));
        else if (!m_items.empty())
            m_tableView->setTableHeaderView(nullptr);
        else
            m_tableView->setTableHeaderView(errorHeaderWithText(kNoLists));
        // Must follow the assignment of m_items, which numberOfRows and cellForRow read directly.
        m_tableView->reloadData();
    }
    // Success and failure both end here, so the overlay goes away in either case.
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
}

// Centres the text in a strip 44 high. With a width of 320 the label starts 300 wide; if the text
// then fits in 200 by 21, y is floor((44 - 21) / 2) = 11 and x is round((320 - 200) / 2) = 60.
// Rounding keeps the frame on whole points.
std::shared_ptr<View> F2NewsTickerListViewController::errorHeaderWithText(const std::string& text) {
    const double width = view() ? view()->bounds().size.width : 0;
    auto header = View::create(Rect{0, 0, width, 44});
    header->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (m_tableView) header->setBackgroundColor(m_tableView->backgroundColor());
    auto label = Label::create(Rect{0, 0, width - 20, 44});
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2gray2());
    label->setBackgroundColor(header->backgroundColor());
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    label->setText(text);
    // Comes after font, line count and text, because the fitted size depends on all three.
    label->sizeToFit();
    Rect frame = label->frame();
    frame.origin.y = std::floor((44 - frame.size.height) / 2);
    frame.origin.x = std::round((width - frame.size.width) / 2);
    frame.size.width = std::round(frame.size.width);
    frame.size.height = std::round(frame.size.height);
    label->setFrame(frame);
    header->addSubview(label);
    return header;
}

void F2NewsTickerListViewController::prambleLazyCoreDidGetSources(PrambleLazyCore&, bool) {
    if (m_source || !m_core) return;
    updatePrambleItem(m_core->sourcesAsPrambleItemsFilteringEmptySources(false), std::nullopt);
}

void F2NewsTickerListViewController::prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore&, const std::string& source, bool) {
    // m_source is tested before the codes are compared, because a first-level picker has an empty
    // sourceCode() that could equal an empty `source`. A picker for source "A" leaves an answer
    // for "B" alone, overlay included.
    if (!m_source || source != sourceCode() || !m_core) return;
    updatePrambleItem(m_core->headersForSourceAsPrambleItems(source), std::nullopt);
}

void F2NewsTickerListViewController::prambleLazyCoreDidFailToGetSources(PrambleLazyCore&) {
    if (m_source || !m_core) return;
    // A failed request does not wipe out sources the core still holds: they are shown without an
    // error. The error text appears only when there is nothing to show.
    if (m_core->hasSources())
        updatePrambleItem(m_core->sourcesAsPrambleItemsFilteringEmptySources(false), std::nullopt);
    else
        updatePrambleItem({}, std::string(kSourcesFailed));
}

void F2NewsTickerListViewController::prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore&, const std::string& source) {
    if (!m_source || source != sourceCode() || !m_core) return;
    // Same fallback as for sources, but asked for this one source.
    if (m_core->hasHeadersForSource(source)) {
        updatePrambleItem(m_core->headersForSourceAsPrambleItems(source), std::nullopt);
        return;
    }
    const std::string name = m_source->name().value_or("");
    std::string text = kListsFailed;
    // Puts the source's name in place of the two characters "%s". kListsFailed has to keep that
    // marker: without it find returns npos and replace throws std::out_of_range. A source without
    // a name leaves the text ending after "for ".
    text.replace(text.find("%s"), 2, name);
    updatePrambleItem({}, text);
}

std::shared_ptr<TableViewCell> F2NewsTickerListViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell(kTickerListCellIdentifier));
    if (!cell) {
        cell = F2TableViewCell::create(TableViewCellStyle::Default, kTickerListCellIdentifier);
        // Set only on a new cell: m_source does not change after construction, so a reused cell of
        // this table already has the right accessory. The arrow marks rows that lead to a second
        // level.
        if (!m_source) cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    }
    // The text is written on every pass, with an empty string for a missing name or a row past the
    // end, so a reused cell cannot keep its former name.
    cell->textLabel()->setText(indexPath.row() < m_items.size() ? m_items[indexPath.row()]->name().value_or("") : std::string());
    return cell;
}

void F2NewsTickerListViewController::didSelect(TableView&, const IndexPath& indexPath) {
    // Guards the index, as m_items may have shrunk since the tapped row was drawn.
    if (indexPath.row() >= m_items.size()) return;
    if (m_source)
        didSelectChildPrambleItem(m_items[indexPath.row()]);
    else
        didSelectSourcePrambleItem(m_items[indexPath.row()]);
}

void F2NewsTickerListViewController::didSelectChildPrambleItem(const std::shared_ptr<F2PrambleItem>& item) {
    // The delegate is held weakly; if it is gone the choice is dropped silently.
    if (auto listener = delegate()) listener->newsTickerListViewControllerDidSelectPrambleItem(*this, item);
}

// The tapped item becomes the new picker's m_source, which makes it a second-level picker. It
// shares this picker's core and is registered as an observer of its own.
void F2NewsTickerListViewController::didSelectSourcePrambleItem(const std::shared_ptr<F2PrambleItem>& item) {
    auto next = create(userContext(), m_core, item);
    // Copied before the push, so the final choice reaches whoever listens to the first picker.
    next->m_delegate = m_delegate;
    if (auto navigation = navigationController()) navigation->pushViewController(next, true);
}
