/*
 * Connects the notification settings model to the user context by filling in its hooks. One hook
 * creates the model and registers the entry points other screens use, the chat hooks wrap those
 * already installed to set and clear the tracker, and the last one registers the settings item.
 * The model must exist before the chat hooks have an effect, because they look it up in the
 * context and skip their work without it. Closures and entry points that outlive a call hold the
 * model weakly and fall back to empty, false or null answers.
 */
#include "src/notificationsettings/ui/KXANotificationSettingsComposition.h"

#include "src/chat/app/F2ZQNotifier.h"
#include "src/chat/app/F2ZQNotifierChannels.h"
#include "src/chat/factories/IZQFactory.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsItem.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/notificationsettings/ui/F2NotificationInAppBadgeTableCell.h"
#include "src/notificationsettings/ui/F2NotificationInAppBadgeTableFactory.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NotificationSettingsInterface.h"
#include "src/shell/Interfaces/F2SettingsAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/User/F2UserContextZQStuff.h"

namespace {

// The mail and chat settings screens' way to the notification pages, over the user's model.
class NotificationSettingsEntryPoints : public F2NotificationSettingsInterface {
public:
    explicit NotificationSettingsEntryPoints(std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model) : model_(std::move(model)) {}
    bool serverNotificationsEnabledForApp(unsigned app) override {
        const auto model = model_.lock();
        if (!model) return false;
        // App 0 is mail and app 1 is chat. For app 2 both comparisons fail, so the answer is false
        // without asking the model.
        return app == 0 ? model->serverMSGNotificationsEnabled() : app == 1 && model->serverZQNotificationsEnabled();
    }
    std::shared_ptr<F2Table> notificationTableForApp(unsigned app) override {
        const auto model = model_.lock();
        const auto factory = model ? model->tableFactory() : nullptr;
        // Null covers three cases: the model is gone, it has no table factory, or the app number
        // is neither 0 nor 1.
        if (!factory || app > 1) return nullptr;
        return app == 0 ? factory->msgTableModel() : factory->zqTableModel();
    }
    std::shared_ptr<F2Table> inAppBadgeTableForApp(unsigned app) override {
        const auto model = model_.lock();
        // The range test has to come before the array access below: badgeFactories_ has two slots,
        // so 2 would already index past its end.
        if (!model || app > 1) return nullptr;
        // Taken by reference so that the factory made on the first request stays in its slot;
        // later requests for the same app reuse it and just ask it for a table.
        auto& factory = badgeFactories_[app];
        if (!factory) factory = F2NotificationInAppBadgeTableFactory::initWithNotificationsModel(model, app);
        return factory->createTable();
    }
    std::shared_ptr<F2NotificationInAppBadgeTableFactory> inAppBadgeTableFactoryForApp(unsigned app) override {
        // Does not create anything: the result is null until inAppBadgeTableForApp has been called
        // for that app with a live model.
        return app > 1 ? nullptr : badgeFactories_[app];
    }
    std::shared_ptr<platform::ui::TableViewCell> inAppBadgeCell(double rowHeight) override {
        return F2NotificationInAppBadgeTableCell::initWithStyle(platform::ui::TableViewCellStyle::Default,
                                                                F2NotificationInAppBadgeTableCell::kReuseIdentifier, rowHeight);
    }

private:
    // Weak because the interface manager is given a shared pointer to this object; a strong one
    // here would keep the model alive for as long as the registration lasts.
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::shared_ptr<F2NotificationInAppBadgeTableFactory> badgeFactories_[2];
};

}  // namespace

// Two hooks are replaced outright and the two chat hooks are wrapped. A chat hook assigned after
// this call would therefore drop the wrapper, and with it the tracker and sound handling.
void installNotificationSettingsComposition(F2UserContextHooks& hooks) {
    F2SettingsServiceNotificationsTableFactory::install();
    hooks.makeNotificationSettingsModel = [](F2UserContext& context) {
        // Needs a context that is already owned by a shared_ptr; on another one shared_from_this
        // throws. The hook must therefore not run from the context's constructor.
        auto self = std::static_pointer_cast<F2UserContext>(context.shared_from_this());
        auto model = F2SettingsServiceNotificationSettingsModel::initWithTarvoPrefManager(
            context.tarvoPrefManager(), context.messageManager(), context.messageService(), context.zqSignInTracker(), self);
        // The badge store is set before the model is published to the context and the entry
        // points, so whoever finds the model there finds it with its store.
        model->setInAppBadgeStore(context.keyValueStore());
        context.setNotificationSettingsModel(model);
        // Without an interface manager the entry points are not registered, but the context still
        // has its model and the mail list hooks are still set.
        if (const auto& interfaces = context.interfaceManager())
            interfaces->registerProvider<F2NotificationSettingsInterface>(std::make_shared<NotificationSettingsEntryPoints>(model));
        // The mail folder list's bells read the signed-in user's model (none once it is gone).
        F2MessageListHooks::shared().notificationSettings = messageListNotificationSettings(model);
    };
    // Copied before the assignment below and captured by value. A wrapper that read hooks.setupZQ
    // when it ran would find itself there and call itself without end.
    auto setupZQ = hooks.setupZQ;
    hooks.setupZQ = [setupZQ](F2UserContext& context) -> std::shared_ptr<F2App> {
        // The earlier set-up runs first because the tracker, the notifier and the settings
        // provider are read from the context afterwards. Its result is passed back unchanged on
        // both return paths, null included.
        auto app = setupZQ ? setupZQ(context) : nullptr;
        const auto& model = context.notificationSettingsModel();
        if (!model) return app;
        model->setZqTracker(context.zqSignInTracker());
        // The chat's audio channel plays the sounds the model chose.
        const auto notifier = std::dynamic_pointer_cast<F2ZQNotifier>(context.zqStuff()->zqNotifier());
        const auto factory = context.zqStuff()->zqFactory();
        // Either one can be missing, for instance when the notifier is of another type and the
        // cast gives null. The tracker is already set by then, and the chat keeps its channels.
        if (notifier && factory) {
            // It takes the place of the silent audio channel the chat was built with: still four
            // channels, the sounds first.
            std::shared_ptr<F2IZQSpecificNotifier> silent;
            // Stops at the first audio channel found. The pointer is copied, so the old channel
            // stays alive through the replacement below.
            for (const auto& channel : notifier->specificNotifiers()) {
                if (std::dynamic_pointer_cast<F2ZQAudioNotifier>(channel)) {
                    silent = channel;
                    break;
                }
            }
            notifier->replaceSpecificNotifier(
                silent, std::make_shared<F2ZQAudioNotifier>(factory->resolveZQSettingsProvider(), model));
        }
        return app;
    };
    auto tearDownZQ = hooks.tearDownZQ;
    hooks.tearDownZQ = [tearDownZQ](F2UserContext& context) {
        // The model lets go of the tracker before the earlier tear-down runs, so it does not hold
        // on to a tracker of a chat that is being taken down.
        if (const auto& model = context.notificationSettingsModel()) model->setZqTracker(nullptr);
        if (tearDownZQ) tearDownZQ(context);
    };
    hooks.registerNotificationsSettingsItem = [](F2UserContext& context) {
        const auto& interfaces = context.interfaceManager();
        const auto settings = interfaces ? interfaces->providerForInterface<F2SettingsAppInterface>() : nullptr;
        // The item is registered only when the settings app offers its interface and the model
        // hook has already run, so this hook has to come after both.
        if (!settings || !context.notificationSettingsModel()) return;
        auto self = std::static_pointer_cast<F2UserContext>(context.shared_from_this());
        settings->registerSettingsItem(F2SettingsServiceNotificationsItem::initWithUserContext(self));
    };
}

F2MessageListHooks::NotificationSettings messageListNotificationSettings(
    const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model) {
    // Each closure captures its own copy of this weak pointer. Once the model is gone, the readers
    // return empty lists or false and the setters and the save do nothing.
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> weak = model;
    F2MessageListHooks::NotificationSettings settings;
    settings.selectedMSGFolders = [weak] {
        const auto m = weak.lock();
        // begin and end come from two separate calls, so this relies on the getter returning a
        // reference to one set; a set returned by value would give iterators of two different
        // objects.
        return m ? std::vector<std::string>(m->selectedMSGFolders().begin(), m->selectedMSGFolders().end()) : std::vector<std::string>{};
    };
    settings.selectedMSGCategories = [weak] {
        const auto m = weak.lock();
        return m ? std::vector<std::string>(m->selectedMSGCategories().begin(), m->selectedMSGCategories().end()) : std::vector<std::string>{};
    };
    settings.serverMSGNotificationsEnabled = [weak] {
        const auto m = weak.lock();
        return m && m->serverMSGNotificationsEnabled();
    };
    // The bells change the model's own sets (the list hands back the whole set it changed).
    settings.setSelectedMSGFolders = [weak](const std::vector<std::string>& ids) {
        // Going through a set drops duplicates and the caller's order: b, a, b is stored as a, b.
        // An empty list clears the selection.
        if (const auto m = weak.lock()) m->setSelectedMSGFolders(std::set<std::string>(ids.begin(), ids.end()));
    };
    settings.setSelectedMSGCategories = [weak](const std::vector<std::string>& ids) {
        if (const auto m = weak.lock()) m->setSelectedMSGCategories(std::set<std::string>(ids.begin(), ids.end()));
    };
    settings.saveChangesForAppTypes = [weak](const std::vector<int>& appTypes) {
        const auto m = weak.lock();
        if (!m) return;
        std::uint32_t bits = 0;
        // The types are flags joined into one mask: 1 and 2 give 0 | 1 = 1, then 1 | 2 = 3. A
        // repeated type changes nothing, and an empty list still saves, with mask 0.
        for (const int type : appTypes) bits |= static_cast<std::uint32_t>(type);
        m->saveChangesForAppTypes(bits);
    };
    return settings;
}
