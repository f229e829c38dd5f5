/*
 * Shows the saved records in a table that is permanently in editing mode, with a single "Add
 * section" row below them. The table draws from m_records, a snapshot of the provider's list, and
 * row numbers in section 0 double as indexes into both. Edits go to the provider first and the
 * snapshot is then read again: directly after a delete, through the notifier callbacks after a
 * move or an add. The notifier is observed just while the view is on screen, so each appearance
 * starts with a fresh read.
 */
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsEditViewController.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/home/ui/Customize/F2HomeCenteredImageTableCell.h"
#include "platform/ui/NavigationController.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategoryNavigatorViewController.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifier.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

F2NewsMyMobileNewsEditViewController::F2NewsMyMobileNewsEditViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                           std::shared_ptr<F2NewsProvider> provider,
                                                                           std::shared_ptr<F2NewsMyMobileNewsNotifier> notifier)
    : F2ViewController(userContext), m_provider(std::move(provider)), m_notifier(std::move(notifier)) {
    setTitle("De Ruzaru Ruzi");
}

// The topic request may still be running and the table may be held elsewhere, so both are cut
// loose here. The observer is removed again in case the controller goes away without
// viewDidDisappear having run.
F2NewsMyMobileNewsEditViewController::~F2NewsMyMobileNewsEditViewController() {
    if (m_categoriesTask) m_categoriesTask->cancel();
    if (m_notifier) m_notifier->removeObserver(this);
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>());
    }
}

void F2NewsMyMobileNewsEditViewController::loadView() {
    F2ViewController::loadView();
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDelegate(sharedAs<F2NewsMyMobileNewsEditViewController>());
    m_tableView->setDataSource(sharedAs<F2NewsMyMobileNewsEditViewController>());
    // Editing mode stays on for the life of the table, which is why there is no Edit button.
    // Tables ignore taps while editing unless selection is allowed explicitly; without the next
    // call a tap on "Add section" would not reach didSelect.
    m_tableView->setEditing(true);
    m_tableView->setAllowsSelectionDuringEditing(true);
    root->addSubview(m_tableView);
}

// Relies on loadView having created the table. The header label is sized from the current view
// width, and the topics are requested now so that they can be ready by the time the user taps to
// add.
void F2NewsMyMobileNewsEditViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_tableView->setTableHeaderView(paddedLabelViewWithText(kHeaderText));
    // The button handlers hold the controller weakly. A strong pointer would form a cycle, since
    // the controller owns the navigation item that owns the buttons.
    std::weak_ptr<F2NewsMyMobileNewsEditViewController> weak = sharedAs<F2NewsMyMobileNewsEditViewController>();
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad)
        navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->doneButtonPressed();
        }));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Add, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->didTapAddSection();
    }));
    updateCategories();
}

// The result replaces m_categories when it arrives; a missing list becomes an empty one, and on
// failure the error handler leaves m_categories as it was. The callback locks a weak pointer, so a
// late answer does nothing once the controller is gone.
void F2NewsMyMobileNewsEditViewController::updateCategories() {
    if (!m_provider) return;
    std::weak_ptr<F2NewsMyMobileNewsEditViewController> weak = sharedAs<F2NewsMyMobileNewsEditViewController>();
    m_categoriesTask = m_provider->getTopCategoriesWithAllowSelectableParentNodes(
        true, false, false,
        [weak](const std::optional<std::vector<F2NewsTopCategory>>& categories, bool, platform::Date) {
            if (auto self = weak.lock()) self->m_categories = categories.value_or(std::vector<F2NewsTopCategory>{});
        },
        [](const platform::Error&) {});
}

// Needs a navigation controller around this one; without it the tap has no effect.
void F2NewsMyMobileNewsEditViewController::didTapAddSection() {
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(
        F2NewsMyMobileNewsCategoryNavigatorViewController::controllerWithUserContext(userContext(), m_provider, m_categories), true);
}

void F2NewsMyMobileNewsEditViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Observing starts before the list is read. The read also picks up records added while this
    // view was covered by the topic navigator, when no notifications were being received.
    if (m_notifier) m_notifier->addObserver(sharedAs<platform::Object>());
    updateRecords();
}

void F2NewsMyMobileNewsEditViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (m_notifier) m_notifier->removeObserver(this);
}

// Replaces the whole snapshot and redraws the table. No provider, or a provider that returns no
// list, leaves zero records. The table check allows a call before the view is loaded.
void F2NewsMyMobileNewsEditViewController::updateRecords() {
    m_records = m_provider ? m_provider->getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{})
                           : F2NewsMyMobileNewsStoreProtocol::Records{};
    if (m_tableView) m_tableView->reloadData();
}

// Off the pad the controller was presented modally and dismisses itself. On the pad the visible
// popover is closed instead, and nothing happens if there is none.
void F2NewsMyMobileNewsEditViewController::doneButtonPressed() {
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) {
        dismissViewController(true);
    } else if (auto popover = F2PopoverController::visiblePopover()) {
        popover->dismissPopoverAnimated(true);
    }
}

std::shared_ptr<View> F2NewsMyMobileNewsEditViewController::paddedLabelViewWithText(const std::string& text) {
    // Falls back to a width of 320 when there is no view. The label then starts at x 20 and is 280
    // wide, leaving a margin of 20 on both sides.
    const double width = view() ? view()->bounds().size.width : 320;
    auto container = View::create(Rect{0, 0, width, 44});
    container->setBackgroundColor(Color::clear());
    container->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    auto label = Label::create(Rect{20, 10, width - 40, 34}.integral());
    label->setNumberOfLines(2);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setBackgroundColor(Color::clear());
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label->setText(text);
    container->addSubview(label);
    Rect frame = container->frame();
    // The container ends flush with the label: 10 above it plus a label height of 34 gives 44.
    frame.size.height = label->frame().size.height + 10;
    container->setFrame(frame);
    return container;
}

// With three records the sections have 3 and 1 rows, so the add row remains even when nothing is
// saved.
std::size_t F2NewsMyMobileNewsEditViewController::numberOfRows(TableView&, std::size_t section) {
    if (section == 0) return m_records.size();
    return section == 1 ? 1 : 0;
}

std::shared_ptr<TableViewCell> F2NewsMyMobileNewsEditViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() == 1) {
        // The two kinds of row use different reuse identifiers, so a dequeued cell has the class
        // the cast expects. If nothing can be reused the cast yields null and a new cell is made.
        auto cell = std::dynamic_pointer_cast<F2HomeCenteredImageTableCell>(
            tableView.dequeueReusableCell("F2NewsMyMobileNewsEditViewControllerAddCell"));
        if (!cell) cell = F2HomeCenteredImageTableCell::create("F2NewsMyMobileNewsEditViewControllerAddCell");
        cell->textLabel()->setText("Add section");
        cell->textLabel()->setNumberOfLines(2);
        cell->setSelectionStyle(TableViewCellSelectionStyle::Blue);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("F2NewsMyMobileNewsEditViewControllerCell"));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "F2NewsMyMobileNewsEditViewControllerCell");
    // A row past the end of the snapshot gives a null record and a blank title rather than an
    // out-of-range read. The conditional produces a temporary pointer, which the const reference
    // keeps alive until the method returns.
    const auto& record = indexPath.row() < m_records.size() ? m_records[indexPath.row()] : nullptr;
    cell->textLabel()->setText(record ? record->fullTitle() : std::string());
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // The table is always editing: every record shows the grip it is dragged by.
    cell->setShowsReorderControl(true);
    return cell;
}

void F2NewsMyMobileNewsEditViewController::commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style,
                                                              const IndexPath& indexPath) {
    if (style != TableViewCellEditingStyle::Delete || indexPath.section() != 0 || indexPath.row() >= m_records.size()) return;
    if (m_provider) m_provider->removeRecordFromMyMobileNews(m_records[indexPath.row()]);
    // The snapshot must shrink before deleteRows, because the table asks numberOfRows for the new
    // count and expects it to match: deleting one of three rows has to leave two. updateRecords is
    // not used here since its reloadData would replace the row animation.
    m_records = m_provider ? m_provider->getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{})
                           : F2NewsMyMobileNewsStoreProtocol::Records{};
    tableView.deleteRows({indexPath}, TableViewRowAnimation::Automatic);
}

void F2NewsMyMobileNewsEditViewController::moveRow(TableView&, const IndexPath& from, const IndexPath& to) {
    // Passes the row numbers on as record indexes and leaves m_records alone; the notifier's move
    // callback then reads the new order.
    if (m_provider && from.section() == 0 && to.section() == 0) m_provider->moveMyMobileNewsRecordAtIndex(from.row(), to.row());
}

// Keeps a dragged record inside section 0. With three records, dragging row 0 over the "Add
// section" row gives row 2, the last record's place. The test for zero rows avoids wrapping the
// unsigned subtraction.
IndexPath F2NewsMyMobileNewsEditViewController::targetIndexPathForMove(TableView& tableView, const IndexPath& from,
                                                                       const IndexPath& proposed) {
    if (proposed.section() == 0) return proposed;
    if (from.section() < proposed.section()) {
        const std::size_t rows = numberOfRows(tableView, from.section());
        return IndexPath::forRow(rows > 0 ? rows - 1 : 0, from.section());
    }
    return IndexPath::forRow(0, from.section());
}

void F2NewsMyMobileNewsEditViewController::didSelect(TableView&, const IndexPath& indexPath) {
    if (indexPath.section() == 1) didTapAddSection();
}
