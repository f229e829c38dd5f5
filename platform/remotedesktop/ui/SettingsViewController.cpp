/*
 * Presents two on/off settings as table rows and writes each change straight to the user defaults.
 * loadView fills the row list and then makes the controller the table's data source; cellForRow
 * builds a cell with a switch showing the stored value. The switch writes under its own key, with
 * no save step.
 */
#include "platform/remotedesktop/ui/SettingsViewController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::remotedesktop {

namespace ui = platform::ui;

std::shared_ptr<SettingsViewController> SettingsViewController::create() { return std::make_shared<SettingsViewController>(); }

void SettingsViewController::loadView() {
    rows_ = {{"Audio", Settings::kAudioStreamKey}, {"External Display", Settings::kExtDisplayKey}};
    // One empty slot per row, so that cellForRow can assign by index; it must stay the same length
    // as rows_.
    switches_.assign(rows_.size(), {});
    tableView_ = ui::TableView::create(ui::Rect{0, 0, 320, 480}, ui::TableViewStyle::Grouped);
    tableView_->setAccessibilityIdentifier("kxat.screen.RemoteDesktopSettings");
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<SettingsViewController>()));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<SettingsViewController>()));
    setView(tableView_);
}

std::shared_ptr<ui::Switch> SettingsViewController::switchForRow(std::size_t row) const {
    // Null for a row out of range, for one whose cell was not made yet, and for a switch already
    // destroyed, since the slots are weak.
    return row < switches_.size() ? switches_[row].lock() : nullptr;
}

std::size_t SettingsViewController::numberOfRows(ui::TableView&, std::size_t) { return rows_.size(); }

std::shared_ptr<ui::TableViewCell> SettingsViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto row = indexPath.row();
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    if (row >= rows_.size()) return cell;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(rows_[row].title);
    const Settings settings;
    auto toggle = ui::Switch::create();
    toggle->setAccessibilityIdentifier("remoteDesktopSettings." + rows_[row].key);
    // Any key but the audio one shows the external display value, so a further row would need its
    // own case here.
    toggle->setOn(rows_[row].key == Settings::kAudioStreamKey ? settings.audioStream() : settings.extDisplay());
    // The closure owns a copy of the key and so depends on neither rows_ nor the controller.
    const std::string key = rows_[row].key;
    toggle->addAction(ui::ControlEvents::ValueChanged, [key](ui::Control& control, const ui::Event*) {
        platform::UserDefaults::standard().set(key, platform::Value(static_cast<ui::Switch&>(control).isOn()));
    });
    cell->setAccessoryView(toggle);
    switches_[row] = toggle;
    return cell;
}

}  // namespace platform::remotedesktop
