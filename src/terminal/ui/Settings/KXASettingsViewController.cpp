/*
 * Builds the settings panel in code and ties its one switch to the audio setting. loadView lays
 * out the title, Done button and table; viewDidLoad then creates the settings object and reloads
 * the table, whose row and switch come from cellForRow. A flip of the switch goes through
 * toggleAudio into the settings object and the user defaults. The two touch handlers drag the
 * panel by moving its frame.
 */
#include "src/terminal/ui/Settings/KXASettingsViewController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Touch.h"

namespace ui = platform::ui;
namespace rd = platform::remotedesktop;

std::shared_ptr<KXASettingsViewController> KXASettingsViewController::create() { return std::make_shared<KXASettingsViewController>(); }

// Defined here because the header only forward-declares Settings, and unique_ptr needs the full
// type to delete it.
KXASettingsViewController::~KXASettingsViewController() = default;

void KXASettingsViewController::loadView() {
    // The panel: a title, the one-row table and Done.
    auto root = ui::View::create(ui::Rect{234, 300, 300, 170});
    root->setBackgroundColor(ui::Color(0.2, 0.2, 0.22, 0.96));
    root->setAccessibilityIdentifier("kxat.screen.TerminalSettings");
    auto title = ui::Label::create(ui::Rect{12, 8, 180, 30});
    title->setText("Settings");
    title->setTextColor(ui::Color(1, 1, 1, 1));
    root->addSubview(title);
    m_doneButton = ui::Button::create("Done", ui::ButtonType::System);
    m_doneButton->setFrame({220, 8, 70, 30});
    // The controller holds the button and the button keeps this closure, so a strong pointer here
    // would be a cycle that keeps both alive.
    std::weak_ptr<KXASettingsViewController> weakSelf = sharedAs<KXASettingsViewController>();
    m_doneButton->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
        if (auto self = weakSelf.lock()) self->donePressed();
    });
    root->addSubview(m_doneButton);
    m_tableView = ui::TableView::create(ui::Rect{10, 50, 280, 100}, ui::TableViewStyle::Grouped);
    m_tableView->setAccessibilityIdentifier("terminalSettings.table");
    root->addSubview(m_tableView);
    setView(root);
}

void KXASettingsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    m_data = {"Audio"};
    // Must exist before reloadData, since cellForRow takes the switch's starting state from it and
    // shows off when it is null.
    m_settings = std::make_unique<rd::Settings>();
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<KXASettingsViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<KXASettingsViewController>()));
    m_tableView->reloadData();
}

std::size_t KXASettingsViewController::numberOfRows(ui::TableView&, std::size_t) { return m_data.size(); }

std::shared_ptr<ui::TableViewCell> KXASettingsViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    // The switch is built only with a new cell; a reused cell just gets its label text set again.
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
        if (indexPath.row() == 0) {
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            m_audioSwitch = ui::Switch::create();
            m_audioSwitch->setAccessibilityIdentifier("terminalSettings.audio");
            std::weak_ptr<KXASettingsViewController> weakSelf = sharedAs<KXASettingsViewController>();
            m_audioSwitch->addAction(ui::ControlEvents::ValueChanged, [weakSelf](ui::Control&, const ui::Event*) {
                if (auto self = weakSelf.lock()) self->toggleAudio();
            });
            m_audioSwitch->setOn(m_settings && m_settings->audioStream());
            cell->setAccessoryView(m_audioSwitch);
        }
    }
    if (indexPath.row() < m_data.size()) cell->textLabel()->setText(m_data[indexPath.row()]);
    return cell;
}

void KXASettingsViewController::toggleAudio() {
    if (!m_settings) return;
    // Flips the stored value without reading the switch, so the two agree only because cellForRow
    // started the switch from this same setting.
    m_settings->setAudioStream(!m_settings->audioStream());
    platform::UserDefaults::standard().set(rd::Settings::kAudioStreamKey, platform::Value(m_settings->audioStream()));
}

void KXASettingsViewController::donePressed() {
    if (auto root = viewIfLoaded()) root->removeFromSuperview();
}

void KXASettingsViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event*) {
    if (touches.empty()) return;
    m_locationBase = view()->frame().origin;
    m_touchBase = (*touches.begin())->locationIn(view().get());
}

void KXASettingsViewController::touchesMoved(const ui::TouchSet& touches, const ui::Event*) {
    if (touches.empty()) return;
    const auto at = (*touches.begin())->locationIn(view().get());
    auto frame = view()->frame();
    // The touch is measured in the panel's own coordinates, which move with it. Grabbed at (20,
    // 10) with the origin at (234, 300), a touch at (25, 10) moves the origin to (239, 300);
    // m_locationBase must follow, or the next shift would start from 234 again.
    frame.origin = {at.x - m_touchBase.x + m_locationBase.x, at.y - m_touchBase.y + m_locationBase.y};
    view()->setFrame(frame);
    m_locationBase = frame.origin;
}
