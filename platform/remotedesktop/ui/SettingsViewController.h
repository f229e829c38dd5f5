#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Switch;
class TableView;
}  // namespace platform::ui

namespace platform::remotedesktop {

// The kit's settings screen: a grouped table of its session settings, each a switch stored in the
// user defaults where `Settings` reads it (the audio stream, mirroring on an external display).
class SettingsViewController : public platform::ui::ViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "RemoteDesktopSettingsCell";
    struct Row {
        std::string title;
        std::string key;  // the user default
    };
    static std::shared_ptr<SettingsViewController> create();

    void loadView() override;
    const std::vector<Row>& rows() const { return rows_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // The switch of a row, once its cell was made.
    std::shared_ptr<platform::ui::Switch> switchForRow(std::size_t row) const;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::vector<Row> rows_;
    std::vector<std::weak_ptr<platform::ui::Switch>> switches_;
    std::shared_ptr<platform::ui::TableView> tableView_;
};

}  // namespace platform::remotedesktop
