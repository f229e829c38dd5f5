#include "tests/settings/screens/SettingsScreenSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace settings_screens_test {

using platform::Value;

std::optional<std::string> FixtureScreen::serverPreferenceValue(const std::string& name) const {
    auto it = preferences.find(name);
    if (it == preferences.end()) return std::nullopt;
    return it->second;
}

RecordingDelegate::RecordingDelegate() {
    selectors.rowPredicates["showSounds"] = [this] { return showSounds; };
    selectors.rowPredicates["showSignature"] = [this] { return showSignature; };
    selectors.willChangeHooks["vibrateWillChange"] = [this](F2SettingsViewController&, F2SettingsModalEntryViewController*,
                                                            const Value& value) {
        events.push_back("will " + value.stringValue());
        return allowVibrate;
    };
    selectors.didChangeHooks["vibrateDidChange"] = [this](F2SettingsViewController&, F2SettingsModalEntryViewController*,
                                                          const Value& value) { events.push_back("did " + value.stringValue()); };
    selectors.cellMakers["delegateCell"] = [](F2SettingsViewController&, F2TableView&, const Value&, const Value& row) {
        auto cell = F2SettingTableViewCell::create(platform::ui::TableViewCellStyle::Default, "DelegateCell");
        cell->textLabel()->setText("Made by delegate: " + row["Title"].stringValue());
        return cell;
    };
    selectors.rowActions["delegateTap"] = [this](F2SettingsViewController&, F2TableView&, const Value&, const Value& row) {
        events.push_back("tap " + row["Title"].stringValue());
    };
}

ScreenFixture::ScreenFixture(std::map<std::string, std::string> preferences, platform::Device::Idiom idiom)
    : harness([idiom] {
          auto options = idiom == platform::Device::Idiom::Pad ? testing_support::ScreenHarness::Options::pad()
                                                               : testing_support::ScreenHarness::Options::phone();
          return options;
      }()) {
    keyStore = Tarvo::Key::Store::create(77);
    keyStore->unlock();
    kvs = F2KeyValueStore::create(keyStore);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
    context = F2UserContext::create({.userServices = services});
    delegate = std::make_shared<RecordingDelegate>();
    screen = std::make_shared<FixtureScreen>(context);
    screen->preferences = std::move(preferences);
    screen->setDelegate(delegate);
    screen->build("TestSettingsLayout", platform::Bundle(KXA_SETTINGS_FIXTURES));
    navigation = platform::ui::NavigationController::create(screen);
    harness.show(navigation);
}

ScreenFixture::~ScreenFixture() {
    navigation.reset();
    screen.reset();
    context.reset();
    kvs.reset();
    F2KeyValueStore::wipeData();
}

std::vector<std::string> ScreenFixture::rowTitles(std::size_t section) {
    std::vector<std::string> titles;
    auto& table = *screen->tableView();
    for (std::size_t row = 0; row < screen->numberOfRows(table, section); ++row) {
        auto cell = screen->cellForRow(table, platform::ui::IndexPath{section, row});
        titles.push_back(cell->hasTextLabel() ? cell->textLabel()->text() : "");
    }
    return titles;
}

std::vector<std::optional<std::string>> ScreenFixture::headers() {
    std::vector<std::optional<std::string>> out;
    auto& table = *screen->tableView();
    for (std::size_t section = 0; section < screen->numberOfSections(table); ++section) out.push_back(screen->titleForHeader(table, section));
    return out;
}

}  // namespace settings_screens_test
