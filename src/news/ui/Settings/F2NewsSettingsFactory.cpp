/*
 * Builds the table of news settings rows, wraps it in a screen and registers what the rows need to
 * open their pages. Two rows work by key: a tap asks the settings app for the segue of that key
 * and performs it. The third creates its screen directly and pushes it. settingsViewController
 * registers the keys before it builds the table, while registerSettingsClasses separately supplies
 * makers for the two page classes.
 */
#include "src/news/ui/Settings/F2NewsSettingsFactory.h"

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Settings/F2NewsDownloadSettingsViewController.h"
#include "src/news/ui/Settings/F2NewsFontSettingViewController.h"
#include "src/news/ui/Settings/F2NewsSearchSettingsViewController.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/settings/screens/Commands/F2SettingsCommandParser.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"

namespace {

// Sets no action: the caller must fill didSelect, or a tap has nothing to run.
std::shared_ptr<F2TableRow> disclosureRow(const std::string& title) {
    auto cell = F2TableViewCell::defaultCell();
    if (cell->textLabel()) cell->textLabel()->setText(title);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    return F2TableRow::rowWithTitle(title, cell);
}

// Gives the row an untitled section of its own, so the rows appear as separate groups.
std::shared_ptr<F2TableSection> sectionWith(const std::shared_ptr<F2TableRow>& row) {
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    section->addRow(row);
    return section;
}

// The key is looked up at the tap and not when the row is built, so it only has to be registered
// by then. The closure keeps its own string copy of the key.
std::shared_ptr<F2TableRow> pageRow(const std::string& title, const char* invokerKey, const std::weak_ptr<F2SettingsApp>& settingsApp) {
    auto row = disclosureRow(title);
    row->didSelect = [settingsApp, key = std::string(invokerKey)](F2TableRow& chosen) {
        // If the app is gone, the key has no segue or the row has no screen, the tap does nothing.
        auto app = settingsApp.lock();
        auto segue = app ? app->segueForPListKey(key) : nullptr;
        if (auto screen = chosen.viewController(); screen && segue) F2ViewControllerSegue::performSegue(screen, segue, true);
    };
    return row;
}

}  // namespace

// The settings app may be null: the two page rows are still shown, but tapping them has no effect.
std::shared_ptr<F2Table> F2NewsSettingsFactory::createSettingsTableWithNewsApp(const std::shared_ptr<F2NewsApp>&,
                                                                              const std::shared_ptr<F2SettingsApp>& settingsApp) {
    auto table = F2Table::tableWithTitle(std::string("News Settings"));
    std::weak_ptr<F2SettingsApp> settings = settingsApp;
    table->addSection(sectionWith(pageRow("Auto-Download Settings", kDownloadInvokerKey, settings)));
    table->addSection(sectionWith(pageRow("Article Font Size", kFontSizeInvokerKey, settings)));
    // The device is checked once, when the table is built; on other devices the row does not exist
    // at all.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto row = disclosureRow("News Search");
        row->didSelect = [](F2TableRow& chosen) {
            auto screen = chosen.viewController();
            // The user context comes from the tapped row, so this closure captures nothing and
            // keeps no object alive.
            auto search = F2NewsSearchSettingsViewController::create(chosen.userContext());
            if (!screen) return;
            // A navigation controller takes precedence, and the app stack is tried only without
            // one. With neither, the new screen is released when the closure returns.
            if (auto navigation = screen->navigationController()) {
                navigation->pushViewController(search, true);
            } else if (auto stack = F2ViewControllerAppStack::appStack(screen)) {
                stack->pushViewController(search, 1, true);
            }
        };
        table->addSection(sectionWith(row));
    }
    return table;
}

std::shared_ptr<F2TableViewController> F2NewsSettingsFactory::settingsViewController(const std::shared_ptr<F2NewsApp>& newsApp,
                                                                                     const std::shared_ptr<F2UserContext>& userContext) {
    // An app of another type under this name casts to null and counts as absent. Registration is
    // then skipped, but the screen is still made.
    auto settingsApp = userContext ? std::dynamic_pointer_cast<F2SettingsApp>(userContext->appWithName(kF2AppNameSettings)) : nullptr;
    // The two pages are opened by their invoker keys: register them with the settings app first.
    if (auto parser = settingsApp ? settingsApp->settingsCommandParser() : nullptr) {
        // The list is read on each call, so making a second screen registers both keys again. If
        // the file is missing or its root is not a dictionary, nothing is registered and the rows
        // depend on an earlier registration.
        auto path = platform::Bundle::main().pathForResource(kInvokersFile, "plist");
        auto list = path ? platform::PropertyList::tryReadFile(*path) : std::nullopt;
        if (list && list->isDictionary())
            for (const char* key : {kDownloadInvokerKey, kFontSizeInvokerKey}) parser->registerInvokersWithInvokerDictionary((*list)["Invokers"], key);
    }
    auto screen = F2TableViewController::create(userContext, createSettingsTableWithNewsApp(newsApp, settingsApp), 1);
    screen->setTitle("News Settings");
    return screen;
}

void F2NewsSettingsFactory::registerSettingsClasses() {
    auto& registry = F2SettingsClassRegistry::shared();
    // The class name is the link between the invoker list and this maker, so a change to
    // kClassName must be made in the list as well. The cast gives the lambda the base class as its
    // return type.
    registry.addControllerClass(F2NewsDownloadSettingsViewController::kClassName,
                                [](const std::shared_ptr<F2UserContext>& userContext, const std::string& nibName) {
                                    return std::static_pointer_cast<F2SettingsViewController>(
                                        std::make_shared<F2NewsDownloadSettingsViewController>(userContext, nibName));
                                });
    registry.addControllerClass(F2NewsFontSettingViewController::kClassName,
                                [](const std::shared_ptr<F2UserContext>& userContext, const std::string& nibName) {
                                    return std::static_pointer_cast<F2SettingsViewController>(
                                        std::make_shared<F2NewsFontSettingViewController>(userContext, nibName));
                                });
}
