#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::remotedesktop {
class Settings;
}
namespace platform::ui {
class Button;
class Switch;
class TableView;
}  // namespace platform::ui

// The terminal's settings panel, floating over the session: one switch, whether the session's
// audio is streamed ("settings_audio_stream", where the kit reads its settings), and Done. A
// touch outside its controls drags the panel. Main thread.
class KXASettingsViewController : public platform::ui::ViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "KxaSettingsTableId";
    static std::shared_ptr<KXASettingsViewController> create();
    ~KXASettingsViewController() override;

    // Floats over the session in whatever way the device is held.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override { return platform::InterfaceOrientationMask::All; }
    void loadView() override;
    void viewDidLoad() override;
    void toggleAudio();
    void donePressed();

    const std::vector<std::string>& data() const { return m_data; }
    void setData(std::vector<std::string> data) { m_data = std::move(data); }
    const std::shared_ptr<platform::ui::Switch>& audioSwitch() const { return m_audioSwitch; }
    const std::shared_ptr<platform::ui::Button>& doneButton() const { return m_doneButton; }

    // Dragging by a touch outside the controls (view coordinates).
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // platform::ui::TableViewDataSource
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::vector<std::string> m_data;
    platform::ui::Point m_locationBase{0, 0};
    platform::ui::Point m_touchBase{0, 0};
    std::unique_ptr<platform::remotedesktop::Settings> m_settings;
    std::shared_ptr<platform::ui::TableView> m_tableView;
    std::shared_ptr<platform::ui::Switch> m_audioSwitch;
    std::shared_ptr<platform::ui::Button> m_doneButton;
};
