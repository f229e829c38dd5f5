#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

class F2Table;
class F2TableRow;
class F2TableViewCell;
class F2TableViewCellCheckbox;
class F2TableViewCellSwitch;
namespace platform::ui {
class Image;
}

// Small pieces the notification settings pages share.
namespace F2NotificationTableSupport {

// "iPad" or "iPhone"; "Notification Center" from system 7 on, else "Notifications".
bool isPad();
std::string deviceWord();
std::string notificationCenterWord();
// round(value × screen scale) ÷ screen scale.
double pixelRound(double value);
void deselect(const F2TableRow& row);
void reloadRow(const F2TableRow& row);
// A default-style cell with the text and, when `checked`, the check mark.
std::shared_ptr<F2TableViewCell> plainCell(const std::string& text, bool checked, int lines = 1);
std::shared_ptr<F2TableViewCellSwitch> switchCell(const std::string& text, bool on, int lines);
// The check-box cells of mail folders and chat rooms share one reuse identifier.
inline constexpr const char* kFolderSelectionCellIdentifier = "tagFolderSelectionCell";
std::shared_ptr<F2TableViewCellCheckbox> folderCheckbox(const std::string& text, bool on);
void setChecked(F2TableViewCell& cell, bool checked);
// The image of the bundle (the main set, then the framework's).
std::shared_ptr<platform::ui::Image> bundleImage(const std::string& name);

}  // namespace F2NotificationTableSupport
