/*
 * Supplies the device wording, pixel rounding, row updates, ready-made cells and image lookup for
 * settings tables. The functions keep no state of their own: they read the device, screen or row
 * they are given at each call. The check mark has a single writer, setChecked, used both when a
 * plain cell is built and when a choice changes.
 */
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

namespace F2NotificationTableSupport {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::string deviceWord() { return isPad() ? "iPad" : "iPhone"; }

std::string notificationCenterWord() { return F2DeviceSystemMajorVersion() >= 7 ? "Notification Center" : "Notifications"; }

// At scale 2, 10.3 becomes 20.6, rounds to 21 and returns 10.5, a whole number of pixels. A scale
// of 0 or less would break the division, so the value is then rounded to a whole point.
double pixelRound(double value) {
    const double scale = platform::ui::Screen::main().scale();
    return scale > 0 ? std::round(value * scale) / scale : std::round(value);
}

// Does nothing for a row that has no table view or no index path.
void deselect(const F2TableRow& row) {
    const auto tableView = row.tableView();
    if (tableView && row.indexPath) tableView->deselectRow(*row.indexPath, true);
}

void reloadRow(const F2TableRow& row) {
    const auto tableView = row.tableView();
    if (tableView && row.indexPath) tableView->reloadRows({*row.indexPath}, platform::ui::TableViewRowAnimation::None);
}

std::shared_ptr<F2TableViewCell> plainCell(const std::string& text, bool checked, int lines) {
    auto cell = F2TableViewCell::create();
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText(text);
    cell->textLabel()->setNumberOfLines(lines);
    setChecked(*cell, checked);
    return cell;
}

std::shared_ptr<F2TableViewCellSwitch> switchCell(const std::string& text, bool on, int lines) {
    auto cell = F2TableViewCellSwitch::create();
    cell->setFrame({0, 0, 320, 44});
    // Tapping the row itself shows no highlight, as the switch is the control.
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(text);
    cell->textLabel()->setNumberOfLines(lines);
    cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
    cell->onOffSwitch()->setOn(on);
    return cell;
}

std::shared_ptr<F2TableViewCellCheckbox> folderCheckbox(const std::string& text, bool on) {
    auto cell = F2TableViewCellCheckbox::create(platform::ui::TableViewCellStyle::Value1, std::string(kFolderSelectionCellIdentifier));
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText(text);
    cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
    cell->setOn(on);
    return cell;
}

// Unchecking sets the accessory to None explicitly, so a mark set earlier is removed.
void setChecked(F2TableViewCell& cell, bool checked) {
    cell.setAccessoryType(checked ? platform::ui::TableViewCellAccessoryType::Checkmark : platform::ui::TableViewCellAccessoryType::None);
}

// An image in the main set wins over one of the same name in the framework. The result is null
// when neither has it, so callers must check.
std::shared_ptr<platform::ui::Image> bundleImage(const std::string& name) {
    if (auto image = platform::ui::Image::named(name)) return image;
    const auto framework = R2Ezo::bundle();
    return framework ? framework->imageNamed(name) : nullptr;
}

}  // namespace F2NotificationTableSupport
