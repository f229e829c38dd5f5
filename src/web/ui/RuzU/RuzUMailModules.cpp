/*
 * Opens the mail compose and the contact selector for the page, and resolves address-book aliases
 * and person numbers to names. The native-screens module works through the host's view controller
 * and keeps the phone book call until the selector, its Cancel button or a pop answers it. The
 * utils module looks people up through the message manager of the host's user context; an alias is
 * answered on the spot, while a number may be answered later from another thread. Callbacks that
 * outlive an action hold the module or host weakly.
 */
#include "src/web/ui/RuzU/RuzUMailModules.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/Web/F2WebCompose.h"

namespace ui = platform::ui;

namespace {

// Gives nullopt for anything but a string. An empty string still counts as given, so in
// composeMessage an empty "spdl" wins over a filled "uuid" or "email".
std::optional<std::string> moduleText(const RuzUAction& call, const char* key) {
    const platform::Value& value = call.argument(key);
    if (!value.isString()) return std::nullopt;
    return value.stringValue();
}

// Null when the host, its user context or the manager is absent, which lets callers make a single
// test.
std::shared_ptr<KXAMessageManager> moduleMessageManager(const std::shared_ptr<RuzUModuleDelegate>& host) {
    const auto context = host ? host->userContext() : nullptr;
    return context ? context->messageManager() : nullptr;
}

}  // namespace

// --- native-screens ----------------------------------------------------------------------------

std::shared_ptr<RuzUNativeScreensModule> RuzUNativeScreensModule::create() {
    // The constructor is private, so make_shared cannot reach it. The module must be owned by a
    // shared_ptr, because phoneBook calls shared_from_this.
    return std::shared_ptr<RuzUNativeScreensModule>(new RuzUNativeScreensModule());
}

RuzUNativeScreensModule::RuzUNativeScreensModule() {
    addAction("composeMessage", [this](const std::shared_ptr<RuzUAction>& call) { composeMessage(call); });
    addAction("phoneBook", [this](const std::shared_ptr<RuzUAction>& call) { phoneBook(call); });
}

// The first recipient kind found wins and the others are ignored: with both "uuid" and "email"
// present, only the uuid is put in the request.
void RuzUNativeScreensModule::composeMessage(const std::shared_ptr<RuzUAction>& call) {
    const auto host = delegate();
    const auto controller = host ? host->viewController() : nullptr;
    if (!controller) return;
    F2WebCompose::Request request;
    if (const auto spdl = moduleText(*call, "spdl"))
        request.spdl = spdl;
    else if (!call->argument("uuid").isNull())
        request.uuid = call->argument("uuid").intValue();
    else if (const auto email = moduleText(*call, "email"))
        request.email = email;
    request.subject = moduleText(*call, "subject");
    request.body = moduleText(*call, "body");
    request.attachmentFunction = moduleText(*call, "attachmentFunction");
    // The predicate given to the segue may be called after the page has closed, so it holds the
    // host weakly and reports every command as unsupported once the host is gone.
    const std::weak_ptr<RuzUModuleDelegate> weakHost = host;
    const auto segue = F2WebCompose::segue(host->userContext(), request, [weakHost](const std::string& mnemonic) {
        const auto live = weakHost.lock();
        return live && live->supportedCommand(mnemonic);
    });
    if (segue) F2ViewControllerSegue::performSegue(controller, segue, true);
}

void RuzUNativeScreensModule::phoneBook(const std::shared_ptr<RuzUAction>& call) {
    const auto host = delegate();
    const auto controller = host ? host->viewController() : nullptr;
    if (!controller) return;
    // Makes this module the receiver of popped data, so that a contact returned through
    // didPopWithData also answers the phone book call.
    host->setRuzUPopPageDelegate(std::static_pointer_cast<RuzUPopPageDelegate>(shared_from_this()));
    // Held strongly because the answer waits for the user. A new phone book call replaces it, and
    // later answers go to the new one.
    phoneBookAction_ = call;
    const bool internalOnly = call->argument("internalUsersOnly").boolValue();
    const bool serviceOnly = call->argument("kestrolanUsersOnly").boolValue();
    // The selector's callback and the Cancel button both capture this weak pointer, so the
    // presented screens do not keep the module alive.
    const std::weak_ptr<RuzUNativeScreensModule> weak = shared_from_this();
    auto selector = host->contactSelector(moduleText(*call, "title").value_or("Search"), internalOnly, serviceOnly,
                                          [weak](const platform::Value& contact) {
                                              const auto module = weak.lock();
                                              if (module && module->phoneBookAction_) module->phoneBookAction_->success(contact);
                                          });
    if (!selector) return;
    selector->view()->setAutoresizingMask(ui::AutoresizingMask::None);
    // The selector is wrapped in a navigation controller to get a bar that can carry the Cancel
    // button.
    auto navigation = ui::NavigationController::create(selector);
    navigation->view()->setAutoresizingMask(ui::AutoresizingMask::None);
    selector->navigationItem()->setRightBarButtonItem(
        ui::BarButtonItem::create("Cancel", ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
            if (const auto module = weak.lock()) module->cancelPhoneBook();
        }));
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    controller->presentViewController(navigation, true);
}

// The page is answered first and the screen closed second; the failure is therefore sent even if
// the host has gone and there is nothing left to dismiss.
void RuzUNativeScreensModule::cancelPhoneBook() {
    if (phoneBookAction_) phoneBookAction_->failure(platform::Value::dictionary({{"cause", "user_cancel"}}));
    const auto host = delegate();
    if (const auto controller = host ? host->viewController() : nullptr) controller->dismissViewController(true);
}

void RuzUNativeScreensModule::didPopWithData(const std::optional<platform::Value>& data) {
    if (phoneBookAction_) phoneBookAction_->success(data);
}

// --- utils -------------------------------------------------------------------------------------

std::shared_ptr<RuzUUtilsModule> RuzUUtilsModule::create() { return std::shared_ptr<RuzUUtilsModule>(new RuzUUtilsModule()); }

RuzUUtilsModule::RuzUUtilsModule() {
    addAction("spdlToUuid", [this](const std::shared_ptr<RuzUAction>& call) { spdlToUuid(call); });
    addAction("uuidToName", [this](const std::shared_ptr<RuzUAction>& call) { uuidToName(call); });
}

// Answers at once from what is already known about the person. Unlike uuidToName it does not wait
// for details to arrive: a person without a name yet is reported as having no UUID.
void RuzUUtilsModule::spdlToUuid(const std::shared_ptr<RuzUAction>& call) {
    const auto manager = moduleMessageManager(delegate());
    const auto spdl = moduleText(*call, "spdl");
    const auto person = spdl && manager ? KXAMessagePerson::personWithSpdl(*spdl, manager) : nullptr;
    // The number is compared and sent as unsigned 32 bits, then widened so that large values stay
    // positive: a uuid of -1 reaches the page as 4294967295.
    if (person && static_cast<std::uint32_t>(person->uuid()) != 0 && !person->name().empty()) {
        call->success(platform::Value::dictionary(
            {{"uuid", static_cast<std::int64_t>(static_cast<std::uint32_t>(person->uuid()))}, {"name", person->name()}}));
        return;
    }
    call->failure(platform::Value::dictionary({{"cause", "No UUID for this SPDL"}}));
}

// May answer twice or more: at the end of this function if the name is already there, and from the
// callback at each update that finds a name. Without a message manager there is no answer.
void RuzUUtilsModule::uuidToName(const std::shared_ptr<RuzUAction>& call) {
    const auto manager = moduleMessageManager(delegate());
    if (!manager) return;
    // Each call is answered with the person it asked for: a page that resolves several numbers at
    // once has several look-ups under way, and the module keeps only the last person. The person
    // is only known once made, so the callback reaches it through a slot filled just after.
    struct Asked {
        std::mutex mutex;  // guards person (the callback runs on any thread)
        // Weak, because the callback owns this slot; a strong pointer would let a person that
        // keeps its callback keep itself alive.
        std::weak_ptr<KXAMessagePerson> person;
    };
    const auto asked = std::make_shared<Asked>();
    const std::weak_ptr<RuzUUtilsModule> weakModule = shared_from_this();
    // Weak like the module, so an update that comes after the page has dropped its call finds null
    // and answers nothing.
    const std::weak_ptr<RuzUAction> weakCall = call;
    auto person = KXAMessagePerson::personWithUUIDString(call->argument("uuid").stringValue(), manager, [weakModule, weakCall, asked] {
        std::shared_ptr<KXAMessagePerson> updated;
        {
            // The lock covers only the copy out of the slot; the page is answered after it is
            // released. If the callback runs before the slot is filled, the copy is null and
            // nothing is sent, and the check at the end of uuidToName still catches a name known
            // by then.
            const std::lock_guard lock(asked->mutex);
            updated = asked->person.lock();
        }
        if (weakModule.lock()) personUpdated(weakCall.lock(), updated);
    });
    {
        const std::lock_guard lock(asked->mutex);
        asked->person = person;
    }
    {
        // A separate lock from the slot's: this one guards the module's own field, which holds
        // just the latest person.
        const std::lock_guard lock(mutex_);
        person_ = person;
    }
    // While a fetch is under way the answer is left to the callback, so the page does not get a
    // name that is about to be refreshed.
    if (person && !person->fetching() && !person->name().empty()) call->success(platform::Value::dictionary({{"name", person->name()}}));
}

// Static and fed only by parameters, so it touches no module state on whichever thread the update
// arrives. Updates that still carry no name are skipped.
void RuzUUtilsModule::personUpdated(const std::shared_ptr<RuzUAction>& call, const std::shared_ptr<KXAMessagePerson>& person) {
    if (call && person && !person->name().empty()) call->success(platform::Value::dictionary({{"name", person->name()}}));
}
