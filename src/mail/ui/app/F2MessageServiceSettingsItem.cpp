/*
 * Builds the settings list's entry for the message service and keeps its enabled state in step
 * with one preference. The constructor takes the settings model from the user context's message
 * service and gives it to the table factory; initWithUserContext then registers an observer, which
 * needs a shared pointer to the finished item. A change travels from the observer to the main
 * queue, where the item reads the model again. The destructor withdraws the registration.
 */
#include "src/mail/ui/app/F2MessageServiceSettingsItem.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/ui/app/F2MessageServiceSettingsTableFactory.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/tables/screens/F2TableViewController.h"

namespace {

// Hears the preference on the preference queue's thread and has the item read it again on the main
// thread, where the settings list that shows the item lives.
class ShowSettingsObserver : public KXATPPreferenceObserverInterface {
public:
    explicit ShowSettingsObserver(std::weak_ptr<F2MessageServiceSettingsItem> item) : item_(std::move(item)) {}
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override {
        // A null preference passes this check and causes a fresh read too; only a preference with
        // another name is ignored.
        if (preference && preference->prefKey().name != F2MessageServiceSettingsItem::kShowSettingsPrefName) return;
        // The block holds the item weakly, so a change that arrives after the item has gone does
        // nothing.
        platform::dispatch::Queue::main()->async([item = item_] {
            if (const auto strong = item.lock()) strong->setEnabled(strong->isEnabledNow());
        });
    }

private:
    std::weak_ptr<F2MessageServiceSettingsItem> item_;
};

}  // namespace

std::shared_ptr<F2MessageServiceSettingsItem> F2MessageServiceSettingsItem::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto item = std::make_shared<F2MessageServiceSettingsItem>(userContext);
    // Without a model or a preference manager no observer is registered, and the item keeps the
    // state its constructor read.
    if (const auto prefs = item->model_ ? item->model_->prefManager() : nullptr) {
        item->prefManager_ = prefs;
        item->prefObserver_ = std::make_shared<ShowSettingsObserver>(item);
        prefs->addPreferenceObserver(item->prefObserver_, kShowSettingsPrefName);
    }
    return item;
}

F2MessageServiceSettingsItem::~F2MessageServiceSettingsItem() {
    if (!prefObserver_) return;
    if (const auto prefs = prefManager_.lock()) prefs->removePreferenceObserver(prefObserver_, kShowSettingsPrefName);
}

F2MessageServiceSettingsItem::F2MessageServiceSettingsItem(const std::shared_ptr<F2UserContext>& userContext)
    : F2SettingsServiceItem(userContext) {
    setName("MSGY");
    setIcon(F2LaunchIconView::iconWithName("msg"));
    setSelectedIcon(F2LaunchIconView::selectedIconWithName("msg", true));
    // This must precede the factory and setEnabled below, which both use model_. With no message
    // service it stays null and the item is disabled.
    if (userContext && userContext->messageService()) model_ = userContext->messageService()->settings();
    tableFactory_ = std::make_shared<F2MessageServiceSettingsTableFactory>(model_);
    setEnabled(isEnabledNow());
}

bool F2MessageServiceSettingsItem::isEnabledNow() const { return model_ && model_->showMSGYSettings(); }

std::shared_ptr<platform::ui::ViewController> F2MessageServiceSettingsItem::createSettingsViewController() {
    // A new table is built for each screen, so its checkmarks start from the model's values at
    // that moment.
    auto controller = F2TableViewController::create(userContext(), tableFactory_->createTable(), 1);
    if (const auto item = controller->stackItem()) {
        item->setHidesMasterView(false);
        item->setHidesMasterViewWhenNotRoot(false);
    }
    return controller;
}
