/*
 * Shows the "Send Options" table for one unsent message: who may forward it, and whether it is
 * sent later or repeatedly. The constructor copies the message's values into members, and the
 * table, the date picker and the two pushed screens change only those copies. Done writes them
 * back to the message and adds it as a draft; Cancel dismisses without writing. The Enable switch
 * decides whether the second section has one row or four, so the flag, the row count and the
 * inserted or deleted rows have to change together.
 */
#include "src/mail/ui/compose/F2MessageComposeSettingsController.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsDetailedTableViewCell.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/mail/compose/F2MessageComposeFrequencyRows.h"
#include "src/settings/screens/Cells/F2SettingsTableHeaderView.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/F2Switch/F2Switch.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

// The two kinds of cell need separate reuse identifiers, since each dequeued cell is cast to its
// own class in cellForRow.
constexpr const char* kDetailedCell = "F2MessageComposeSettingsDetailedTableViewCell";
constexpr const char* kPickerCell = "F2MessageComposeSettingsDatePickerTableViewCell";

// A null subtitle marks a one-line row; cellForRow chooses the labels to fill by it.
struct ForwardingRow {
    const char* title;
    const char* subtitle;
};
// The order is part of the data: the row number is kept as m_forwardingMode and cast to
// MSG::ForwardingMode in doneTapped. Tapping the third row stores 2, so moving a row here would
// change which mode gets saved.
constexpr ForwardingRow kForwardingRows[] = {
    {"Allow Forwarding", nullptr},
    {"Do Not Allow Forwarding", nullptr},
    {"Restrict Forwarding", "Restrict within your firm and one other recipient's firm"},
};

// Integer division drops the seconds before multiplying back: 125 / 60 is 2, and 2 * 60 gives 120.
std::int64_t wholeMinute(std::int64_t seconds) { return seconds / 60 * 60; }

// Rounding down keeps the current minute selectable: at 12:30:45 the earliest choice is 12:30:00.
platform::Date minimumDate() {
    return platform::Date{static_cast<double>(wholeMinute(static_cast<std::int64_t>(platform::Date::now().secondsSince1970)))};
}

}  // namespace

std::shared_ptr<F2MessageComposeSettingsController> F2MessageComposeSettingsController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<MSG::cUnsentMessage> unsentMessage,
    const std::shared_ptr<KXAMessageManager>& messageManager) {
    // The constructor locks and reads the message at once, so a null one must be turned away
    // before it runs.
    if (!unsentMessage) return nullptr;
    auto screen = std::make_shared<F2MessageComposeSettingsController>(userContext, std::move(unsentMessage), messageManager);
    // The toolbar is set up here and not in the constructor, because shared_from_this() works only
    // once a shared_ptr owns the object.
    screen->initToolbar();
    return screen;
}

F2MessageComposeSettingsController::F2MessageComposeSettingsController(const std::shared_ptr<F2UserContext>& userContext,
                                                                       std::shared_ptr<MSG::cUnsentMessage> unsentMessage,
                                                                       const std::shared_ptr<KXAMessageManager>& messageManager)
    : F2SettingsViewControllerBase(userContext), m_messageManager(messageManager), m_unsentMessage(std::move(unsentMessage)) {
    {
        // The parameter has been moved from by now, so the body must use the member. The three
        // values are read under one lock and therefore belong together.
        cLockableGuard lock(*m_unsentMessage);
        m_forwardingMode = static_cast<int>(m_unsentMessage->GetForwardingMode());
        m_frequency = static_cast<int>(m_unsentMessage->GetFrequency());
        m_releaseTimestamp = m_unsentMessage->GetReleaseTimeStamp();
    }
    // This must come before the default time is filled in below. Otherwise the timestamp would no
    // longer be 0 and the switch would start as on for each message. A message sent once with
    // timestamp 0 starts as off, but already holds a proposed time to show when the switch is
    // turned on.
    m_delayAndFrequencySwitchOn = m_frequency != F2MessageComposeFrequencyRows::kOnce || m_releaseTimestamp != 0;
    if (m_releaseTimestamp == 0)
        m_releaseTimestamp = static_cast<std::int64_t>(platform::Date::now().secondsSince1970) + kDefaultDelaySeconds;
    m_releaseTimestamp = wholeMinute(m_releaseTimestamp);
    setTitle("Send Options");
    setPreferredContentSize(contentSizeForViewInPopover());
}

void F2MessageComposeSettingsController::initToolbar() {
    // The buttons belong to this screen's own navigation item. A strong pointer in their handlers
    // would form a cycle and keep the screen alive.
    std::weak_ptr<F2MessageComposeSettingsController> weak =
        std::static_pointer_cast<F2MessageComposeSettingsController>(shared_from_this());
    // On a pad no Cancel button is made, and Done is the only button this toolbar gets.
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) {
        navigationItem()->setLeftBarButtonItem(
            ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Cancel, [weak](ui::BarButtonItem&) {
                if (auto self = weak.lock()) self->cancelTapped();
            }));
    }
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->doneTapped();
    }));
}

void F2MessageComposeSettingsController::loadView() {
    F2SettingsViewControllerBase::loadView();
    view()->setBackgroundColor(KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : platform::ui::Color::black());
    // One switch is made per view and handed to the "Enable" row each time that cell is built, so
    // its state survives table reloads.
    m_delaySwitch = F2Switch::f2Switch();
    m_delaySwitch->setOn(m_delayAndFrequencySwitchOn);
    m_delaySwitch->setAccessibilityLabel("Enable");
    std::weak_ptr<F2MessageComposeSettingsController> weak =
        std::static_pointer_cast<F2MessageComposeSettingsController>(shared_from_this());
    m_delaySwitch->addAction(ui::ControlEvents::ValueChanged, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->delayChanged();
    });
}

void F2MessageComposeSettingsController::viewWillAppear(bool animated) {
    F2SettingsViewControllerBase::viewWillAppear(animated);
    // Picks up values changed while a pushed screen was in front; frequencyChanged relies on this,
    // as it does not touch the table itself.
    tableView()->reloadData();
}

platform::InterfaceOrientationMask F2MessageComposeSettingsController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                               : platform::InterfaceOrientationMask::AllButUpsideDown;
}

void F2MessageComposeSettingsController::cancelTapped() {
    if (dismissViewControllerBlock_) dismissViewControllerBlock_();
}

void F2MessageComposeSettingsController::doneTapped() {
    {
        // All the fields are written under one lock, so code that also takes the lock can't see a
        // new frequency with an old release time.
        cLockableGuard lock(*m_unsentMessage);
        m_unsentMessage->SetForwardingMode(static_cast<MSG::ForwardingMode>(m_forwardingMode));
        if (m_delayAndFrequencySwitchOn) {
            m_unsentMessage->SetFrequency(static_cast<MSG::cUnsentMessage::Frequency>(m_frequency));
            m_unsentMessage->SetReleaseTimeStamp(m_releaseTimestamp);
        } else {
            // ONCE with timestamp 0 is the pair the constructor reads as off, so reopening the
            // options shows the switch off again.
            m_unsentMessage->SetFrequency(MSG::cUnsentMessage::ONCE);
            m_unsentMessage->SetReleaseTimeStamp(0);
        }
        // The manager is held weakly. If it is gone, the message keeps the new values but no draft
        // is added.
        if (const auto manager = m_messageManager.lock()) manager->addDraft(m_unsentMessage);
    }
    // The block runs after the guard has ended, so whatever it does happens without this lock
    // held.
    if (dismissViewControllerBlock_) dismissViewControllerBlock_();
}

void F2MessageComposeSettingsController::delayChanged() {
    // If the state has not changed, the rows already match it, and inserting or deleting them
    // again would contradict numberOfRows.
    if (m_delaySwitch->isOn() == m_delayAndFrequencySwitchOn) return;
    // Closes the picker, so its row has height 0 when the rows are next inserted.
    m_dateFieldSelected = false;
    // The flag must change before the batch ends, since numberOfRows answers from it: 1 row plus 3
    // inserted makes 4, and 4 minus 3 deleted leaves 1. Row 0, the switch itself, stays in both
    // cases.
    m_delayAndFrequencySwitchOn = m_delaySwitch->isOn();
    const std::vector<ui::IndexPath> rows = {ui::IndexPath::forRow(1, 1), ui::IndexPath::forRow(2, 1), ui::IndexPath::forRow(3, 1)};
    const auto& table = tableView();
    table->beginUpdates();
    if (m_delayAndFrequencySwitchOn) table->insertRows(rows, ui::TableViewRowAnimation::Fade);
    else table->deleteRows(rows, ui::TableViewRowAnimation::Fade);
    table->endUpdates();
    // Row 3 is the last one, so scrolling to it brings the newly inserted rows into view.
    if (m_delayAndFrequencySwitchOn) table->scrollToRow(ui::IndexPath::forRow(3, 1), ui::TableViewScrollPosition::Bottom, true);
}

void F2MessageComposeSettingsController::timestampChanged(std::int64_t timestamp) {
    m_releaseTimestamp = timestamp;
    const auto& table = tableView();
    // Row 1 exists only while the switch is on, and reloading a missing row must be avoided. Only
    // the date text is reloaded; the picker row is left alone, so the picker is not rebuilt while
    // the user is turning it.
    if (table && table->numberOfSections() >= 1 && table->numberOfRows(1) > 1)
        table->reloadRows({ui::IndexPath::forRow(1, 1)}, ui::TableViewRowAnimation::None);
}

// Only stores the choice. The "Frequency" row shows it after the reload in viewWillAppear, when
// the user returns from the list.
void F2MessageComposeSettingsController::frequencyChanged(int frequency) { m_frequency = frequency; }

std::string F2MessageComposeSettingsController::delayText(std::int64_t timestamp) {
    const auto formatter = platform::text::DateFormatter::create();
    // HH is the 24-hour clock, so five past three in the afternoon reads 15:05. Seconds are left
    // out.
    formatter->setDateFormat("MM/dd/yyyy HH:mm");
    return formatter->string(platform::Date{static_cast<double>(timestamp)});
}

// --- The table -------------------------------------------------------------------------------

std::size_t F2MessageComposeSettingsController::numberOfSections(ui::TableView&) { return 2; }

std::size_t F2MessageComposeSettingsController::numberOfRows(ui::TableView&, std::size_t section) {
    if (section == 0) return 3;
    // The four rows are the switch, the date, the picker and the frequency. The picker row is
    // counted even while closed; heightForRow hides it with a height of 0.
    return m_delayAndFrequencySwitchOn ? 4 : 1;
}

std::shared_ptr<ui::TableViewCell> F2MessageComposeSettingsController::cellForRow(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
    // Before version 7 "Delay Until" opens the "Delay" screen; the picker row stays empty.
    const bool inlinePicker = F2DeviceSystemMajorVersion() >= 7;
    if (indexPath.section() == 1 && indexPath.row() == 2 && inlinePicker) {
        auto cell = std::dynamic_pointer_cast<F2TableViewDatePickerCell>(tableView.dequeueReusableCell(kPickerCell));
        if (!cell) cell = F2TableViewDatePickerCell::datePickerCell(kPickerCell);
        // Without clipping, the picker would draw over the rows below while its own row has height
        // 0.
        cell->setClipsToBounds(true);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        const auto& picker = cell->datePicker();
        picker->setDatePickerMode(ui::DatePickerMode::DateAndTime);
        // The limits are worked out each time the cell is built, so a reused cell does not keep
        // old ones. The latest date is one year after the same minimum.
        const auto minimum = minimumDate();
        picker->setMinimumDate(minimum);
        picker->setMaximumDate(platform::text::Calendar::adding(minimum, platform::text::Calendar::Unit::Year, 1));
        picker->setDate(platform::Date{static_cast<double>(m_releaseTimestamp)});
        // The table holds the cell and the cell holds this handler, so a strong pointer to the
        // screen would form a cycle.
        std::weak_ptr<F2MessageComposeSettingsController> weak =
            std::static_pointer_cast<F2MessageComposeSettingsController>(shared_from_this());
        picker->setOnChanged([weak](platform::Date date) {
            if (auto self = weak.lock()) self->timestampChanged(static_cast<std::int64_t>(std::floor(date.secondsSince1970)));
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<F2MessageComposeSettingsDetailedTableViewCell>(tableView.dequeueReusableCell(kDetailedCell));
    // Colours and font are the same for each row of this kind, so they are set once, when the cell
    // is created.
    if (!cell) {
        cell = F2MessageComposeSettingsDetailedTableViewCell::create(ui::TableViewCellStyle::Value1, kDetailedCell);
        cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
        cell->detailTextLabel()->setTextColor(UIColorF2Theme::F2amber());
        if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) cell->detailTextLabel()->setFont(*font);
    }
    // The same cells serve forwarding, switch, date and frequency rows. Everything a row may have
    // set is cleared first, or a reused cell could show another row's checkmark, subtitle or
    // switch.
    cell->textLabel()->setText("");
    cell->detailTextLabel()->setText("");
    cell->titleLabel()->setText("");
    cell->subtitleLabel()->setText("");
    cell->setAccessoryView(nullptr);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
    if (indexPath.section() == 0) {
        // The index is capped at 2, the last entry, so a larger row number can't read past the
        // array.
        const auto& row = kForwardingRows[std::min<std::size_t>(indexPath.row(), 2)];
        // The two-line row shows its title and subtitle in the cell's own two labels.
        if (row.subtitle) {
            cell->titleLabel()->setText(row.title);
            cell->subtitleLabel()->setText(row.subtitle);
        } else {
            cell->textLabel()->setText(row.title);
        }
        // The row number is the mode. A stored mode outside 0 to 2 matches no row and shows no
        // checkmark.
        if (static_cast<int>(indexPath.row()) == m_forwardingMode) cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
        return cell;
    }
    switch (indexPath.row()) {
        case 0:
            cell->textLabel()->setText("Enable");
            cell->setAccessoryView(m_delaySwitch);
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            break;
        case 1:
            cell->textLabel()->setText("Delay Until");
            cell->detailTextLabel()->setText(delayText(m_releaseTimestamp));
            // The arrow appears only where a tap pushes a screen; with the inline picker the tap
            // opens the row below instead.
            if (!inlinePicker) cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
            break;
        // Reached only without the inline picker. The empty cell keeps "Frequency" at row 3 on
        // every system version, so the row numbers used elsewhere hold.
        case 2:
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            break;
        default:
            cell->textLabel()->setText("Frequency");
            // A frequency with no text of its own leaves the detail label blank.
            cell->detailTextLabel()->setText(F2MessageComposeFrequencyRows::cellText(m_frequency).value_or(""));
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
            break;
    }
    return cell;
}

std::optional<double> F2MessageComposeSettingsController::heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // The third forwarding row holds two lines and gets half as much height again: 66 for a row
    // height of 44.
    if (indexPath.section() == 0 && indexPath.row() == 2) return 1.5 * tableView.rowHeight();
    if (indexPath.section() == 1 && indexPath.row() == 2) return m_dateFieldSelected ? kPickerRowHeight : 0;
    return tableView.rowHeight();
}

std::optional<double> F2MessageComposeSettingsController::heightForHeader(ui::TableView&, std::size_t) { return kSectionHeaderHeight; }

std::shared_ptr<ui::View> F2MessageComposeSettingsController::viewForHeader(ui::TableView&, std::size_t section) {
    const auto header = F2SettingsTableHeaderView::headerView();
    // Without a header view or its label, null is returned before the label is used.
    if (!header || !header->textLabel()) return nullptr;
    if (const auto font = UIFontF2Theme::F2avenirBlack(11)) header->textLabel()->setFont(*font);
    header->textLabel()->setTextColor(UIColorF2Theme::F2amber());
    header->textLabel()->setText(section == 0 ? "FORWARDING" : "SEND LATER");
    return header;
}

void F2MessageComposeSettingsController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        m_forwardingMode = static_cast<int>(indexPath.row());
        tableView.reloadData();
        // The reload moved the checkmark; the tapped row stays lit a moment so the tap is seen.
        tableView.selectRow(indexPath, false, ui::TableViewScrollPosition::None);
        // The delayed block may run after the screen has closed, so it holds the table weakly and
        // copies the index path.
        std::weak_ptr<ui::TableView> table = std::static_pointer_cast<ui::TableView>(tableView.shared_from_this());
        platform::dispatch::Queue::main()->after(kDeselectDelaySeconds, [table, indexPath] {
            if (const auto t = table.lock()) t->deselectRow(indexPath, true);
        });
        return;
    }
    // The version test has to come first, because the next branch takes row 1 on every remaining
    // version.
    if (indexPath.row() == 1 && F2DeviceSystemMajorVersion() < 7) {
        auto delay = F2MessageComposeSettingsDateAndTimeController::initWithUserContext(userContext(), m_releaseTimestamp);
        // This screen is the delegate, so the chosen time comes back into its working copy and
        // reaches the message only through Done.
        delay->setDelegate(std::static_pointer_cast<F2MessageComposeSettingsController>(shared_from_this()));
        if (const auto navigation = navigationController()) navigation->pushViewController(delay, true);
    } else if (indexPath.row() == 1) {
        // No rows are added or removed. The empty batch makes the table ask for heights again, and
        // heightForRow then gives the picker row its full height or 0.
        tableView.beginUpdates();
        m_dateFieldSelected = !m_dateFieldSelected;
        tableView.endUpdates();
        tableView.deselectRow(indexPath, true);
    } else if (indexPath.row() == 3) {
        auto list = F2MessageComposeSettingsFrequencyController::initWithUserContext(userContext(), m_frequency);
        list->setDelegate(std::static_pointer_cast<F2MessageComposeSettingsController>(shared_from_this()));
        if (const auto navigation = navigationController()) navigation->pushViewController(list, true);
    }
}
