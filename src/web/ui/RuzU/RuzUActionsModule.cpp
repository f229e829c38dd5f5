#include "src/web/ui/RuzU/RuzUActionsModule.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"

namespace ui = platform::ui;

namespace {

using ToolbarMaker = std::shared_ptr<F2ActionItem> (*)(F2ActionItemF2Toolbar::Target, F2ActionItemF2Toolbar::Action,
                                                        const F2ActionItemF2Toolbar::Maker&);

struct ActionType {
    const char* name;
    ToolbarMaker toolbar;  // none: a navigation-bar type
};

constexpr ActionType kActionTypes[] = {
    {"Add", &F2ActionItemF2Toolbar::plusItemTarget},          {"Refresh", &F2ActionItemF2Toolbar::refreshItemTarget},
    {"Setting", &F2ActionItemF2Toolbar::settingsItemTarget},  {"Options", &F2ActionItemF2Toolbar::optionsItemTarget},
    {"Up", nullptr},                                           {"Down", nullptr},
    {"Compose", &F2ActionItemF2Toolbar::composeItemTarget},   {"Send", nullptr},
    {"Search", &F2ActionItemF2Toolbar::searchItemTarget},     {"Add User", &F2ActionItemF2Toolbar::addUserItemTarget},
    {"Menu", &F2ActionItemF2Toolbar::tableItemTarget},        {"Approve All", &F2ActionItemF2Toolbar::approveItemTarget},
    {"Reject All", &F2ActionItemF2Toolbar::rejectAllItemTarget}, {"List", &F2ActionItemF2Toolbar::listItemTarget},
    {"Contacts", &F2ActionItemF2Toolbar::peopleItemTarget},   {"Tentative", &F2ActionItemF2Toolbar::tentativeItemTarget},
    {"Forward", &F2ActionItemF2Toolbar::forwardItemTarget},   {"Reply", &F2ActionItemF2Toolbar::replyItemTarget},
    {"Trash", &F2ActionItemF2Toolbar::trashItemTarget},
};
constexpr std::int64_t kTypeCount = static_cast<std::int64_t>(std::size(kActionTypes));

bool hasType(const RuzUAction& item) { return item.argument("actionType").isNumber(); }
std::int64_t typeOf(const RuzUAction& item) { return item.argument("actionType").intValue(-1); }
bool inNavigationBar(const RuzUAction& item) {
    if (!hasType(item)) return false;
    const auto type = typeOf(item);
    return type == 4 || type == 5 || type == 7;
}

std::shared_ptr<ui::Image> arrowImage(bool up, bool enabled) {
    const auto bundle = R2Ezo::bundle();
    if (!bundle) return nullptr;
    const char* name;
    if (F2DeviceSystemMajorVersion() < 7)
        name = up ? (enabled ? "global_ic_arrow_up.png" : "global_ic_arrow_disabled_up.png")
                  : (enabled ? "global_ic_arrow_dn.png" : "global_ic_arrow_disabled_dn.png");
    else
        name = up ? (enabled ? "navigator_up.png" : "navigator_up_disabled.png") : (enabled ? "navigator_down.png" : "navigator_down_disabled.png");
    return bundle->imageNamed(name);
}

}  // namespace

void ActionWrapper::onTap() {
    KXLOG_DEBUG(KXConsoleCategory::RUZU, "Action performed: %s.", action_->arguments().description());
    action_->success(platform::Value::dictionary({{"cause", "actionPerformed"}}));
}

// --- actions -----------------------------------------------------------------------------------

std::shared_ptr<RuzUActionsModule> RuzUActionsModule::create() { return std::shared_ptr<RuzUActionsModule>(new RuzUActionsModule()); }

RuzUActionsModule::RuzUActionsModule() {
    addAction("addActionItem", [this](const std::shared_ptr<RuzUAction>& call) { addActionItem(call); });
    const char* operations[] = {"removeActionItem", "enableActionItem", "disableActionItem", "showActionItem", "hideActionItem"};
    for (int i = 0; i < 5; ++i)
        addAction(operations[i], [this, i](const std::shared_ptr<RuzUAction>& call) { changeItem(call, i); });
}

RuzUActionsModule::~RuzUActionsModule() = default;

std::string RuzUActionsModule::typeName(std::int64_t type) { return type >= 0 && type < kTypeCount ? kActionTypes[type].name : ""; }

void RuzUActionsModule::addActionItem(const std::shared_ptr<RuzUAction>& call) {
    if (!observing_) {
        observing_ = true;
        const std::weak_ptr<RuzUActionsModule> weak = shared_from_this();
        orientationChangeObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
            platform::Device::kOrientationDidChangeNotification, [weak](const platform::Notification&) {
                if (const auto module = weak.lock()) module->showItems();
            });
    }
    if (!hasType(*call) && !call->argument("text").isString()) {
        call->failure();
        KXLOG_INFO(KXConsoleCategory::RUZU, "Invalid action arguments: %s.", call->arguments().description());
        showItems();
        return;
    }
    if (!call->argument("text").isString()) {
        const auto type = typeOf(*call);
        if (type >= 0 && type < kTypeCount)
            call->arguments()["text"] = platform::Value(kActionTypes[type].name);
        else
            KXLOG_ERROR(KXConsoleCategory::RUZU, "Unknown Action type: %d.", static_cast<int>(type));
    }
    allArray_.push_back(call);
    aliveArray_.push_back(call);
    enabledSet_.insert(call.get());
    shownSet_.insert(call.get());
    call->success(platform::Value::dictionary(
        {{"cause", "actionCreated"}, {"actionHandle", static_cast<std::int64_t>(allArray_.size() - 1)}}));
    showItems();
}

void RuzUActionsModule::changeItem(const std::shared_ptr<RuzUAction>& call, int operation) {
    // An absent or non-numeric handle is refused, not read as 0: it would change the first item.
    const std::int64_t handle = call->argument("actionHandle").intValue(-1);
    if (handle < 0 || handle >= static_cast<std::int64_t>(allArray_.size())) {
        KXLOG_INFO(KXConsoleCategory::RUZU, "Invalid handle: %d.", static_cast<int>(handle));
        showItems();
        return;
    }
    const auto& item = allArray_[static_cast<std::size_t>(handle)];
    switch (operation) {
        case 0:
            std::erase(aliveArray_, item);
            enabledSet_.erase(item.get());
            shownSet_.erase(item.get());
            break;
        case 1: enabledSet_.insert(item.get()); break;
        case 2: enabledSet_.erase(item.get()); break;
        case 3: shownSet_.insert(item.get()); break;
        default: shownSet_.erase(item.get()); break;
    }
    showItems();
}

bool RuzUActionsModule::isFullBottom(std::size_t count) const {
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) return count == 4;
    const auto host = delegate();
    const auto controller = host ? host->viewController() : nullptr;
    const bool portrait = !controller || ui::isPortrait(controller->interfaceOrientation());
    return count == (portrait ? 7u : 12u);
}

void RuzUActionsModule::showItems() {
    std::vector<std::shared_ptr<RuzUAction>> bar, bottom, more;
    bool overflowStarted = false;
    for (const auto& item : aliveArray_) {
        if (!shownSet_.count(item.get())) continue;
        if (!hasType(*item)) {
            if (isFullBottom(bottom.size())) {
                more.push_back(bottom.back());
                bottom.pop_back();
            }
            more.push_back(item);
        } else if (inNavigationBar(*item)) {
            bar.push_back(item);
        } else if (overflowStarted) {
            more.push_back(item);
        } else if (!isFullBottom(bottom.size())) {
            bottom.push_back(item);
        } else {
            more.push_back(bottom.back());
            bottom.pop_back();
            more.push_back(item);
            overflowStarted = true;
        }
    }
    moreArray_ = std::move(more);
    wrappers_.clear();

    const auto host = delegate();
    const auto controller = host ? host->viewController() : nullptr;
    if (!controller) return;
    ui::NavigationItem::Items buttons;
    for (const auto& item : bar) {
        auto wrapper = std::make_shared<ActionWrapper>(item);
        const std::weak_ptr<ActionWrapper> weak = wrapper;
        const auto tap = [weak](ui::BarButtonItem&) {
            if (const auto w = weak.lock()) w->onTap();
        };
        const bool enabled = enabledSet_.count(item.get()) != 0;
        std::shared_ptr<ui::BarButtonItem> button;
        if (typeOf(*item) == 7)
            button = ui::BarButtonItem::create(item->argument("text").stringValue(), ui::BarButtonItemStyle::Plain, tap);
        else
            button = ui::BarButtonItem::createWithImage(arrowImage(typeOf(*item) == 4, enabled), ui::BarButtonItemStyle::Plain, tap);
        button->setEnabled(enabled);
        buttons.push_back(button);
        wrappers_.push_back(std::move(wrapper));
    }
    controller->navigationItem()->setRightBarButtonItems(buttons, false);

    F2AppStackItem::BarItems toolbar;
    for (const auto& item : bottom) {
        auto wrapper = std::make_shared<ActionWrapper>(item);
        const auto type = typeOf(*item);
        const ToolbarMaker make = type >= 0 && type < kTypeCount ? kActionTypes[type].toolbar : nullptr;
        if (!make) {
            KXLOG_ERROR(KXConsoleCategory::RUZU, "Unknown Action: %s.", item->arguments().description());
            continue;
        }
        const std::weak_ptr<ActionWrapper> weak = wrapper;
        auto button = make(wrapper, [weak](ui::Control&, const ui::Event*) {
            if (const auto w = weak.lock()) w->onTap();
        }, {});
        const platform::Value& text = item->argument("text");
        button->setTitle(text.isString() ? text.stringValue() : typeName(type));
        button->setEnabled(enabledSet_.count(item.get()) != 0);
        toolbar.push_back(ui::BarButtonItem::createWithCustomView(button));
        wrappers_.push_back(std::move(wrapper));
    }
    if (!moreArray_.empty()) {
        const std::weak_ptr<RuzUActionsModule> weak = shared_from_this();
        auto more = F2ActionItemF2Toolbar::moreItemTarget(weak, [weak](ui::Control&, const ui::Event*) {
            if (const auto module = weak.lock()) module->onMore();
        }, {});
        moreButton_ = ui::BarButtonItem::createWithCustomView(more);
        toolbar.push_back(moreButton_);
    } else {
        moreButton_.reset();
    }
    if (const auto screen = std::dynamic_pointer_cast<F2ViewController>(controller))
        if (const auto stack = screen->stackItem()) stack->setToolbarItems(toolbar);
}

void RuzUActionsModule::onMore() {
    auto sheet = F2ActionSheet::create();
    for (const auto& item : moreArray_) {
        const std::string title = item->argument("text").stringValue();
        if (enabledSet_.count(item.get())) {
            const std::weak_ptr<RuzUAction> weak = item;
            sheet->addButtonWithTitle(title, [weak] {
                if (const auto action = weak.lock()) ActionWrapper(action).onTap();
            });
        } else {
            sheet->addDisabledButtonWithTitle(title);
        }
    }
    sheet->addCancelButtonWithTitle("Cancel");
    if (moreButton_) sheet->present(moreButton_);
}

// --- gestures ----------------------------------------------------------------------------------

std::shared_ptr<RuzUGesturesModule> RuzUGesturesModule::create() { return std::shared_ptr<RuzUGesturesModule>(new RuzUGesturesModule()); }

RuzUGesturesModule::RuzUGesturesModule() {
    addAction("registerOnSwipe", [this](const std::shared_ptr<RuzUAction>& call) {
        const std::lock_guard lock(mutex_);
        swipeListeners_.push_back(call);
    });
}

void RuzUGesturesModule::delegateChanged() {
    const auto host = delegate();
    const auto controller = host ? host->viewController() : nullptr;
    if (!controller || !recognizers_.empty()) return;
    const std::weak_ptr<RuzUGesturesModule> weak = shared_from_this();
    struct Swipe {
        ui::SwipeDirection direction;
        int code;
        bool simultaneous;
    };
    for (const Swipe& swipe : {Swipe{ui::SwipeDirection::Right, 0, false}, Swipe{ui::SwipeDirection::Left, 1, false},
                               Swipe{ui::SwipeDirection::Down, 2, true}, Swipe{ui::SwipeDirection::Up, 3, true}}) {
        auto recognizer = ui::SwipeGestureRecognizer::create([weak, code = swipe.code](ui::GestureRecognizer&) {
            if (const auto module = weak.lock()) module->swiped(code);
        });
        recognizer->setDirection(swipe.direction);
        if (swipe.simultaneous) recognizer->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(shared_from_this()));
        controller->view()->addGestureRecognizer(recognizer);
        recognizers_.push_back(recognizer);
    }
}

void RuzUGesturesModule::swiped(int direction) {
    std::vector<std::shared_ptr<RuzUAction>> live;
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(swipeListeners_, [](const auto& listener) { return listener.expired(); });
        for (auto it = swipeListeners_.rbegin(); it != swipeListeners_.rend(); ++it)
            if (auto action = it->lock()) live.push_back(std::move(action));
    }
    for (const auto& action : live) action->success(platform::Value::dictionary({{"direction", static_cast<std::int64_t>(direction)}}));
}
