/*
 * Shows the repeat frequencies as a one-section list and reports the tapped one to a delegate.
 * F2MessageComposeFrequencyRows translates between table rows and frequency values, and
 * m_currentFrequency holds a value, not a row number. A tap changes that field, and the reload
 * then moves the checkmark, since cellForRow works it out from the field.
 */
#include "src/mail/ui/compose/F2MessageComposeSettingsFrequencyController.h"

#include "platform/ui/Label.h"
#include "src/mail/compose/F2MessageComposeFrequencyRows.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;

std::shared_ptr<F2MessageComposeSettingsFrequencyController> F2MessageComposeSettingsFrequencyController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, int frequency) {
    return std::make_shared<F2MessageComposeSettingsFrequencyController>(userContext, frequency);
}

F2MessageComposeSettingsFrequencyController::F2MessageComposeSettingsFrequencyController(
    const std::shared_ptr<F2UserContext>& userContext, int frequency)
    : F2SettingsViewControllerBase(userContext), m_currentFrequency(frequency) {
    setTitle("Frequency");
}

void F2MessageComposeSettingsFrequencyController::viewDidLoad() {
    F2SettingsViewControllerBase::viewDidLoad();
    view()->setBackgroundColor(KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : platform::ui::Color::black());
}

void F2MessageComposeSettingsFrequencyController::viewDidLayoutSubviews() {
    F2SettingsViewControllerBase::viewDidLayoutSubviews();
    // Once the list has its place (a popover keeps the size it gave it).
    if (const auto size = contentSizeForViewInPopover(); size != preferredContentSize()) setPreferredContentSize(size);
}

ui::Size F2MessageComposeSettingsFrequencyController::contentSizeForViewInPopover() const {
    // Empty until there is a table; afterwards the table's present size is handed back, so the
    // popover is asked for what the list already occupies.
    return tableView() ? tableView()->bounds().size : ui::Size{};
}

std::size_t F2MessageComposeSettingsFrequencyController::numberOfSections(ui::TableView&) { return 1; }
std::size_t F2MessageComposeSettingsFrequencyController::numberOfRows(ui::TableView&, std::size_t) {
    return F2MessageComposeFrequencyRows::kRowCount;
}

std::shared_ptr<ui::TableViewCell> F2MessageComposeSettingsFrequencyController::cellForRow(ui::TableView& tableView,
                                                                                          const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("Cell");
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Default, "Cell");
    // Row and frequency are different numbers, so the row has to be translated before it is
    // compared with m_currentFrequency or used to find its text.
    const int frequency = F2MessageComposeFrequencyRows::tableRowToFrequency(static_cast<int>(indexPath.row()));
    cell->textLabel()->setText(F2MessageComposeFrequencyRows::cellText(frequency).value_or(""));
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    // None has to be set explicitly: a reused cell may come from the row that was checked before
    // and would otherwise keep its checkmark. A starting frequency that matches no row leaves the
    // list without one.
    cell->setAccessoryType(frequency == m_currentFrequency ? ui::TableViewCellAccessoryType::Checkmark
                                                           : ui::TableViewCellAccessoryType::None);
    return cell;
}

std::optional<double> F2MessageComposeSettingsFrequencyController::heightForHeader(ui::TableView&, std::size_t) { return 0; }

void F2MessageComposeSettingsFrequencyController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // The new value must be in place before reloadData, because cellForRow reads it to put the
    // checkmark. The delegate comes last and is skipped if it no longer exists.
    m_currentFrequency = F2MessageComposeFrequencyRows::tableRowToFrequency(static_cast<int>(indexPath.row()));
    tableView.reloadData();
    if (const auto d = m_delegate.lock()) d->frequencyChanged(m_currentFrequency);
}
