#include "src/settings/screens/App/F2SettingsAppViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using namespace platform::ui;
using Items = std::vector<std::shared_ptr<F2SettingsServiceItem>>;

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Moves `item` from `pool` to `shown` when it is there and enabled.
void showIfEnabled(const std::shared_ptr<F2SettingsServiceItem>& item, Items& pool, Items& shown) {
    if (!item || !item->enabled()) return;
    shown.push_back(item);
    pool.erase(std::find(pool.begin(), pool.end(), item));
}

}  // namespace

std::shared_ptr<F2Segue> F2SettingsAppViewController::launchSegue() {
    return isPad() ? segueWithItem(nullptr, std::string(kF2AppNameNews)) : segueWithItem(nullptr, std::nullopt);
}

std::shared_ptr<F2Segue> F2SettingsAppViewController::segueWithItem(const std::shared_ptr<F2SettingsServiceItem>& item,
                                                                    const std::optional<std::string>& appName) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSettings);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([item, appName](F2Segue& s) {
        auto stack = s.appStack();
        if (!stack) return;
        stack->popToRootViewControllerAnimated(false);
        auto list = std::dynamic_pointer_cast<F2SettingsAppViewController>(stack->rootViewControllerForContext(0));
        if (!list) {
            list = initWithUserContext(s.userContext());
            stack->setViewController(list, 0, false);
        }
        auto entry = item;
        if (!entry && appName) {
            auto context = s.userContext();
            if (auto app = context ? context->appWithName(*appName) : nullptr) entry = app->settingsItem();
        }
        if (!entry) return;
        list->setSelectedItem(entry);
        if (auto screen = entry->createSettingsViewController()) stack->setOrPushDetailViewController(screen, true);
    });
    return segue;
}

std::shared_ptr<F2SettingsAppViewController> F2SettingsAppViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2SettingsAppViewController>(userContext);
}

F2SettingsAppViewController::F2SettingsAppViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    setTitle("Settings");
}

F2SettingsAppViewController::~F2SettingsAppViewController() {
    if (tableView_) {
        tableView_->setDataSource(std::weak_ptr<TableViewDataSource>{});
        tableView_->setDelegate(std::weak_ptr<TableViewDelegate>{});
    }
}

void F2SettingsAppViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    tableView_->setDelegate(sharedAs<F2SettingsAppViewController>());
    tableView_->setDataSource(sharedAs<F2SettingsAppViewController>());
    // Beside the entry's screen on a tablet the chosen row stays highlighted in its own colours.
    if (isPad()) tableView_->setIndependantHighlightColorEnabled(true);
    view()->addSubview(tableView_);
}

void F2SettingsAppViewController::reloadSettingsItems() {
    auto context = userContext();
    auto app = context ? std::dynamic_pointer_cast<F2SettingsApp>(context->appWithName(kF2AppNameSettings)) : nullptr;
    Items pool = app ? app->registeredSettingsItems() : Items{};
    auto self = sharedAs<F2SettingsAppViewController>();
    for (const auto& item : pool) item->setDelegate(std::static_pointer_cast<F2SettingsServiceItemDelegate>(self));

    Items shown;
    for (const char* appName : {kF2AppNameAC, kF2AppNameNews, kF2AppNameZQ, kF2AppNameMessage, kF2AppNameZI21, kF2AppNamePeople,
                                kF2AppNameEducation}) {
        showIfEnabled(appItemWithName(appName, pool), pool, shown);
    }
    for (const char* className : {"F2SettingsServiceNotificationsItem", "F2MessageServiceSettingsItem"}) {
        showIfEnabled(classNamed(className, pool), pool, shown);
    }
    for (const auto& item : pool) {
        if (item->enabled()) shown.push_back(item);
    }
    visibleSettingsItems_ = std::move(shown);
    if (tableView_) tableView_->reloadData();
}

std::shared_ptr<F2SettingsServiceItem> F2SettingsAppViewController::appItemWithName(const std::string& appName, const Items& items) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        auto appItem = std::dynamic_pointer_cast<F2SettingsServiceItemApp>(item);
        auto app = appItem ? appItem->app() : nullptr;
        return app && app->name() == appName;
    });
    return it == items.end() ? nullptr : *it;
}

std::shared_ptr<F2SettingsServiceItem> F2SettingsAppViewController::classNamed(const std::string& className, const Items& items) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item && item->className() == className; });
    return it == items.end() ? nullptr : *it;
}

std::optional<IndexPath> F2SettingsAppViewController::indexPathForItem(const std::shared_ptr<F2SettingsServiceItem>& item) const {
    auto it = std::find(visibleSettingsItems_.begin(), visibleSettingsItems_.end(), item);
    if (!item || it == visibleSettingsItems_.end()) return std::nullopt;
    return IndexPath{0, static_cast<std::size_t>(it - visibleSettingsItems_.begin())};
}

void F2SettingsAppViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    reloadSettingsItems();
    if (auto path = indexPathForItem(selectedItem_); path && tableView_) {
        tableView_->selectRow(*path, false, TableViewScrollPosition::None);
        if (!isPad()) tableView_->deselectRow(*path, animated);
    }
}

void F2SettingsAppViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (!isPad()) selectedItem_.reset();
}

std::size_t F2SettingsAppViewController::numberOfRows(TableView&, std::size_t) { return visibleSettingsItems_.size(); }

std::shared_ptr<TableViewCell> F2SettingsAppViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell("cell"));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "cell");
    if (indexPath.row() < visibleSettingsItems_.size()) {
        const auto& item = visibleSettingsItems_[indexPath.row()];
        cell->imageView()->setImage(item->icon());
        cell->imageView()->setHighlightedImage(item->selectedIcon());
        cell->textLabel()->setText(item->name());
    }
    return cell;
}

void F2SettingsAppViewController::didSelect(TableView&, const IndexPath& indexPath) {
    if (indexPath.row() >= visibleSettingsItems_.size()) return;
    selectedItem_ = visibleSettingsItems_[indexPath.row()];
    auto screen = selectedItem_->createSettingsViewController();
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    if (screen && stack) stack->setOrPushDetailViewController(screen, true);
}

void F2SettingsAppViewController::serviceItemDidChangeEnabledState(F2SettingsServiceItem&, bool) { reloadSettingsItems(); }
