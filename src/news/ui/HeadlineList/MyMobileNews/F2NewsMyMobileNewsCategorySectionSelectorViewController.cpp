/*
 * Shows the sections of one news page as check box rows and turns the ticks into records in the
 * provider's store. viewDidLoad requests the page, the answer rebuilds m_sections, and the table
 * then draws from it. With commitWorkflow off, a tap changes the store at once; with it on, taps
 * change just the items, and doneButtonPressed writes the differences in one go. The public option
 * fields that shape the bar button, header and footer are read in loadView, so they have to be set
 * before the view loads.
 */
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategorySectionSelectorViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {
bool selectorOnPhone() { return platform::Device::current().idiom() != platform::Device::Idiom::Pad; }
constexpr const char* kCellIdentifier = "F2NewsMyMobileNewsCategorySectionSelectorViewControllerCell";
}  // namespace

std::shared_ptr<F2NewsMyMobileNewsCategorySectionSelectorViewController>
F2NewsMyMobileNewsCategorySectionSelectorViewController::controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                   std::string ticl, bool isCustomPage,
                                                                                   std::shared_ptr<F2NewsProvider> provider) {
    return std::make_shared<F2NewsMyMobileNewsCategorySectionSelectorViewController>(userContext, std::move(ticl), std::move(provider),
                                                                                     isCustomPage);
}

F2NewsMyMobileNewsCategorySectionSelectorViewController::F2NewsMyMobileNewsCategorySectionSelectorViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::string ticl, std::shared_ptr<F2NewsProvider> provider, bool isCustomPage)
    : F2ViewController(userContext), m_ticl(std::move(ticl)), m_isCustomPage(isCustomPage), m_provider(std::move(provider)) {}

F2NewsMyMobileNewsCategorySectionSelectorViewController::~F2NewsMyMobileNewsCategorySectionSelectorViewController() {
    // The weak captures already make a late answer harmless; cancelling also gives up a request
    // whose result nobody will show.
    if (m_task) m_task->cancel();
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>());
    }
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::loadView() {
    F2ViewController::loadView();
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDelegate(sharedAs<F2NewsMyMobileNewsCategorySectionSelectorViewController>());
    m_tableView->setDataSource(sharedAs<F2NewsMyMobileNewsCategorySectionSelectorViewController>());
    root->addSubview(m_tableView);
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    // The commit workflow gets the button even without showDoneButton, because pressing it is what
    // saves the ticks.
    if (showDoneButton || commitWorkflow) {
        std::weak_ptr<F2NewsMyMobileNewsCategorySectionSelectorViewController> weak =
            sharedAs<F2NewsMyMobileNewsCategorySectionSelectorViewController>();
        navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle(commitButtonTitle, [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->doneButtonPressed();
        }));
    }
    if (showInstructions) m_tableView->setTableHeaderView(paddedLabelViewWithText(kInstructions));
    if (showMyMobileNewsButton) m_tableView->setTableFooterView(footerButton());
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    retrieveNewsPage();
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    // Without this test a start of the transport would ask for the page before there is a table or
    // loading view to show it in. viewDidLoad makes the first request anyway.
    if (isViewLoaded()) retrieveNewsPage();
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::retrieveNewsPage() {
    if (!m_provider) return;
    if (m_loadingView) m_loadingView->showLoadingInView(view(), kLoadingText, F2ModalLoadingView::defaultOverlayAlpha(), true, {});
    // At most one request is kept at a time. When the transport restarts during a load, the older
    // request is cancelled so that its answer does not compete with the new one.
    if (m_task) m_task->cancel();
    std::weak_ptr<F2NewsMyMobileNewsCategorySectionSelectorViewController> weak =
        sharedAs<F2NewsMyMobileNewsCategorySectionSelectorViewController>();
    m_task = m_provider->getNewsPageWithTicl(
        m_ticl, m_isCustomPage, false,
        [weak](const F2NewsPage& page, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            self->m_task.reset();
            // Kept beyond the callback because the page name is needed later, as the section
            // header and as the parent title of the records.
            self->m_newsPage = std::make_shared<F2NewsPage>(page);
            // The order matters: the items must be in place before reloadData reads them, and the
            // size is measured last because the content height depends on the reloaded rows.
            self->updateSectionsFromNewsPage(page);
            if (self->m_tableView) self->m_tableView->reloadData();
            if (self->m_loadingView) self->m_loadingView->hideLoadingAnimated(true);
            self->updateSize();
        },
        [weak](const platform::Error&) {
            auto self = weak.lock();
            if (!self) return;
            // On failure m_sections and m_newsPage are left alone, so rows from an earlier
            // successful load remain behind the error.
            self->m_task.reset();
            if (self->m_loadingView) self->m_loadingView->hideLoadingAndShowError(kFailureText);
        });
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::updateSectionsFromNewsPage(const F2NewsPage& page) {
    // Built in a separate list and moved in at the end, one item for each section in page order,
    // so the row number is the section's index.
    std::vector<std::shared_ptr<F2NewsSectionSelectorItem>> items;
    for (const auto& section : page.sections) {
        auto item = std::make_shared<F2NewsSectionSelectorItem>();
        item->name = section.name;
        item->headlineListId = F2NewsHeadlineListId::headlineListIdForNewsSection(section.ticl, section.contentType);
        // The tick comes from the store, not from an earlier tap. A section for which no list id
        // can be formed starts unticked.
        item->selected = item->headlineListId && m_provider && m_provider->myMobileNewsContainsHeadlineListId(*item->headlineListId);
        // In the commit workflow a section already saved when the page arrives is shown ticked and
        // locked, so there the user can add sections but not untick saved ones. Outside it, no row
        // is locked.
        item->disabled = commitWorkflow && item->selected;
        items.push_back(std::move(item));
    }
    m_sections = std::move(items);
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::updateSize() {
    if (!autoResizeInPopover || !m_tableView) return;
    // Laid out first so that contentSize reflects the rows just reloaded and not the previous
    // ones.
    m_tableView->layoutIfNeeded();
    // The popover shrinks to fit a short list. A list taller than kPopoverMaxHeight stops at that
    // height and scrolls inside it.
    setPreferredContentSize(Size{kPopoverWidth, std::min(kPopoverMaxHeight, m_tableView->contentSize().height)});
}

std::optional<std::string> F2NewsMyMobileNewsCategorySectionSelectorViewController::titleForHeader(TableView&, std::size_t) {
    // Before the first page arrives there is no name to show, so the header is left out.
    if (!showCategoryTitleInSectionHeader || !m_newsPage) return std::nullopt;
    return m_newsPage->name;
}

std::shared_ptr<TableViewCell> F2NewsMyMobileNewsCategorySectionSelectorViewController::cellForRow(TableView& tableView,
                                                                                                   const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(tableView.dequeueReusableCell(kCellIdentifier));
    if (!cell) {
        cell = F2TableViewCellCheckbox::create(TableViewCellStyle::Default, kCellIdentifier);
        cell->setDisableAccessoryWhenOff(true);
    }
    // A cell must be returned even for a row past the end, so this gives one without setting its
    // content.
    if (indexPath.row() >= m_sections.size()) return cell;
    const auto& item = *m_sections[indexPath.row()];
    cell->textLabel()->setText(item.name);
    // Tick, lock and selection style are set on each pass, both ways, because a reused cell still
    // carries the state of the row it showed before.
    cell->setOn(item.selected);
    cell->setDisabled(item.disabled);
    cell->setSelectionStyle(item.disabled ? TableViewCellSelectionStyle::None : TableViewCellSelectionStyle::Blue);
    return cell;
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.row() >= m_sections.size()) return;
    auto& item = *m_sections[indexPath.row()];
    // The selection style only removes the highlight; this test is what keeps a locked row from
    // being toggled.
    if (item.disabled) return;
    auto cell = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(tableView.cellForRow(indexPath));
    // The new state is the opposite of what the visible check box shows; the item stands in when
    // the row has no cell. A ticked row gives on = false, and the record is removed below.
    const bool on = !(cell ? cell->on() : item.selected);
    // The item is updated along with the cell, since cellForRow redraws from the item after
    // scrolling and commitRecordChanges reads nothing else.
    item.selected = on;
    if (cell) cell->setOn(on);
    tableView.deselectRow(indexPath, true);
    // In the commit workflow the tap ends here and the store stays untouched until the done
    // button.
    if (commitWorkflow || !m_provider || !m_newsPage) return;
    auto record = recordFromSection(item, m_newsPage->name);
    if (on)
        m_provider->addRecordToMyMobileNews(record);
    else
        m_provider->removeRecordFromMyMobileNews(record);
}

std::shared_ptr<F2NewsMyMobileNewsStoreRecord> F2NewsMyMobileNewsCategorySectionSelectorViewController::recordFromSection(
    const F2NewsSectionSelectorItem& item, const std::string& parentTitle) const {
    return F2NewsMyMobileNewsStoreRecord::create(item.headlineListId, item.name, parentTitle);
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::commitRecordChanges() {
    if (!m_provider || !m_newsPage) return;
    // A copy taken before any change. The loops below walk and compare against it while the
    // provider's store is being altered, and a store without records counts as an empty list.
    const auto existing = m_provider->getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{});
    auto contains = [](const F2NewsMyMobileNewsStoreProtocol::Records& records, const F2NewsMyMobileNewsStoreRecord& record) {
        return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r && r->isEqualToRecord(&record); });
    };
    // Example: the page has X ticked and Y unticked, and the store holds Y and Z, where Z belongs
    // to another page. Y is removed, X is added, and Z stays because it is in neither list.
    F2NewsMyMobileNewsStoreProtocol::Records selected, deselected;
    for (const auto& item : m_sections) {
        // A section without a list id cannot be matched to a stored record, so it is neither added
        // nor removed.
        if (!item->headlineListId) continue;
        (item->selected ? selected : deselected).push_back(recordFromSection(*item, m_newsPage->name));
    }
    // Passes the stored record itself to the removal, not the equal one built from the page.
    for (const auto& record : existing)
        if (record && contains(deselected, *record)) m_provider->removeRecordFromMyMobileNews(record);
    // New records go to the end in page order.
    for (const auto& record : selected)
        if (!contains(existing, *record)) m_provider->addRecordToMyMobileNews(record);
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::doneButtonPressed() {
    // Saved before the screen closes. Leaving by another way, such as the footer button, does not
    // run this step, so ticks in the commit workflow are then not written.
    if (commitWorkflow) commitRecordChanges();
    dismiss();
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::didTapViewMyMobileNews() {
    // Both the shared segues and the segue itself may be absent; the screen is then just closed.
    if (auto segues = F2NewsSegues::shared()) {
        if (auto segue = segues->myMobileNewsSegue())
            F2ViewControllerSegue::performSegue(sharedAs<ViewController>(), segue, true);
    }
    dismiss();
}

void F2NewsMyMobileNewsCategorySectionSelectorViewController::dismiss() {
    if (selectorOnPhone()) {
        dismissViewController(true);
    } else if (auto popover = F2PopoverController::visiblePopover()) {
        popover->dismissPopoverAnimated(true);
    }
}

std::shared_ptr<View> F2NewsMyMobileNewsCategorySectionSelectorViewController::paddedLabelViewWithText(const std::string& text) {
    // 320 is a stand-by width for when there is no view; the flexible width mask lets the
    // container follow the table later.
    const double width = view() ? view()->bounds().size.width : 320;
    auto container = View::create(Rect{0, 0, width, 44});
    container->setBackgroundColor(Color::clear());
    container->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // Margins of 20 at each side and 10 above: a width of 320 leaves a label 280 wide.
    auto label = Label::create(Rect{20, 10, std::round(width - 40), 24});
    label->setNumberOfLines(2);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2gray2());
    label->setBackgroundColor(Color::clear());
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label->setText(text);
    // One line high at first; a text that wraps gets its second line rather than being cut.
    Rect labelFrame = label->frame();
    // The height bound of 1e6 leaves the text free to take the height it needs within the two-line
    // limit. Rounding up keeps a fractional height from clipping the last line, and max keeps
    // short text at 24.
    labelFrame.size.height = std::max(labelFrame.size.height, std::ceil(label->sizeThatFits({labelFrame.size.width, 1e6}).height));
    label->setFrame(labelFrame);
    container->addSubview(label);
    Rect frame = container->frame();
    // Adds the margins of 10 above and below. A label 24 high gives 44, the starting height; one
    // measured at 36 gives 56.
    frame.size.height = label->frame().size.height + 20;
    container->setFrame(frame);
    return container;
}

std::shared_ptr<View> F2NewsMyMobileNewsCategorySectionSelectorViewController::footerButton() {
    const double width = view() ? view()->bounds().size.width : 320;
    auto button = Button::create(ButtonType::Custom, Rect{10, 10, width - 20, 44});
    // The outer 15 points of each edge keep their shape while the middle stretches, so the rounded
    // corners are not distorted at any button width.
    const EdgeInsets caps{15, 15, 15, 15};
    if (auto normal = Image::named("global_rounded_button_normal")) button->setBackgroundImage(normal->stretchable(caps));
    if (auto pressed = Image::named("global_rounded_button_pressed"))
        button->setBackgroundImage(pressed->stretchable(caps), ControlState::Highlighted);
    button->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    button->setTitle(std::string(kViewMyMobileNews));
    button->setTitleColor(UIColorF2Theme::F2blue());
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) button->titleLabel()->setFont(*font);
    // The button is held by this controller's table as its footer, so the action captures the
    // controller weakly to avoid a cycle.
    std::weak_ptr<F2NewsMyMobileNewsCategorySectionSelectorViewController> weak =
        sharedAs<F2NewsMyMobileNewsCategorySectionSelectorViewController>();
    button->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->didTapViewMyMobileNews();
    });
    // 64 high: the button's 44 plus 10 above and below, matching its origin at 10, 10 and its
    // width of 20 less than the container.
    auto container = View::create(Rect{0, 0, width, 44 + 20});
    container->setBackgroundColor(Color::clear());
    container->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    container->addSubview(button);
    return container;
}
