/*
 * Runs a two-row table: the first row prints the chosen date and the second holds the wheel that
 * changes it. Both rows are filled from m_selectedDate, so a turn of the wheel stores the date
 * there and then reloads the first row. The delegate hears nothing until "Done" is tapped, which
 * sends the date stored last.
 */
#include "src/analysts/ui/AsOf/F2ANRDatePickerTableViewController.h"

#include "platform/app/Device.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerDelegates.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace ui = platform::ui;

std::shared_ptr<F2ANRDatePickerTableViewController> F2ANRDatePickerTableViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, platform::Date initialDate, std::optional<platform::Date> maxDate,
    std::optional<platform::Date> minDate) {
    auto picker = std::make_shared<F2ANRDatePickerTableViewController>(userContext, initialDate, maxDate, minDate);
    std::weak_ptr<F2ANRDatePickerTableViewController> weak = picker;
    // The button is set here and not in the constructor, since a weak pointer to the picker can be
    // taken only once a shared pointer owns it. A strong capture would form a cycle, picker to
    // navigation item to button and back.
    picker->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->onDone();
    }));
    return picker;
}

F2ANRDatePickerTableViewController::F2ANRDatePickerTableViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                       platform::Date initialDate,
                                                                       std::optional<platform::Date> maxDate,
                                                                       std::optional<platform::Date> minDate)
    : F2SettingsViewControllerBase(userContext), m_maxDate(maxDate), m_minDate(minDate), m_selectedDate(initialDate) {
    setTitle(platform::Device::current().idiom() == platform::Device::Idiom::Pad ? kTitlePad : "");
    m_dateFormatter = platform::text::DateFormatter::create();
    m_dateFormatter->setDateFormat("MM/dd/yyyy");
}

F2ANRDatePickerTableViewController::~F2ANRDatePickerTableViewController() = default;

void F2ANRDatePickerTableViewController::viewDidLoad() {
    F2SettingsViewControllerBase::viewDidLoad();
    view()->setBackgroundColor(KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : ui::Color::black());
    view()->setAutoresizesSubviews(true);
    if (const auto& table = tableView()) {
        // With no inset, no header height and no scrolling, the two rows stay in place while the
        // wheel is turned.
        table->setContentInset(ui::EdgeInsets{0, 0, 0, 0});
        table->setScrollEnabled(false);
        table->setSectionHeaderHeight(0);
    }
}

void F2ANRDatePickerTableViewController::viewWillAppear(bool animated) {
    F2SettingsViewControllerBase::viewWillAppear(animated);
    // Both rows are built again at each appearance, so they start from the stored date and limits.
    if (const auto& table = tableView()) table->reloadData();
}

std::size_t F2ANRDatePickerTableViewController::numberOfSections(ui::TableView&) { return 1; }
std::size_t F2ANRDatePickerTableViewController::numberOfRows(ui::TableView&, std::size_t) { return 2; }

std::optional<double> F2ANRDatePickerTableViewController::heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Row 1 is the wheel. Its height is the same constant that cellForRow gives the cell as
    // datePickerHeight, and the two must stay equal for the wheel to fill its row.
    return indexPath.row() == 1 ? kPickerRowHeight : tableView.rowHeight();
}

std::shared_ptr<ui::TableViewCell> F2ANRDatePickerTableViewController::cellForRow(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
    if (indexPath.row() == 0) {
        auto cell = tableView.dequeueReusableCell("F2ANRAsOfLabelCell");
        if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1, "F2ANRAsOfLabelCell");
        cell->textLabel()->setText("As of");
        cell->detailTextLabel()->setText(m_dateFormatter->string(m_selectedDate));
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        return cell;
    }
    // The cast gives null both when the table has no cell to reuse and when the cell is of another
    // type; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<F2TableViewDatePickerCell>(tableView.dequeueReusableCell(kPickerCellIdentifier));
    if (!cell) {
        cell = F2TableViewDatePickerCell::datePickerCell(kPickerCellIdentifier);
        cell->setFrame(ui::Rect{0, 0, 320, 45});
        cell->datePickerHeight = static_cast<int>(kPickerRowHeight);
        cell->datePicker()->setDatePickerMode(ui::DatePickerMode::Date);
        cell->setClipsToBounds(true);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        std::weak_ptr<F2ANRDatePickerTableViewController> weak = sharedAs<F2ANRDatePickerTableViewController>();
        // The handler is attached only when the cell is made, and a reused cell keeps it. It holds
        // the controller weakly because the controller owns the cell through m_pickerCell.
        cell->datePicker()->setOnChanged([weak](platform::Date date) {
            if (auto self = weak.lock()) self->dateChanged(date);
        });
    }
    // New or taken again from the table, the wheel shows the limits and the date chosen so far.
    m_pickerCell = cell;
    const auto& picker = m_pickerCell->datePicker();
    // The limits go in before the date, so that the date is set against the current range and not
    // against one left from an earlier use of the cell.
    picker->setMinimumDate(m_minDate);
    picker->setMaximumDate(m_maxDate);
    picker->setDate(m_selectedDate);
    return m_pickerCell;
}

// Only the label row is reloaded. Reloading the wheel's row as well would set the wheel's date
// again while the user is still turning it.
void F2ANRDatePickerTableViewController::dateChanged(platform::Date date) {
    m_selectedDate = date;
    const auto& table = tableView();
    // A row can be reloaded only if the table already counts it, so a change that comes before the
    // table is filled just stores the date; the next reload shows it.
    if (table && table->numberOfSections() > 0 && table->numberOfRows(0) > 0)
        table->reloadRows({ui::IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::None);
}

void F2ANRDatePickerTableViewController::onDone() {
    // If the delegate is gone, the tap does nothing.
    if (auto delegate = m_delegate.lock()) delegate->onDateChanged(m_selectedDate);
}
