/*
 * Connects People to the program at two points: the module registry gets a factory for the app and
 * the core gets its image decoder, while the user context's mail hooks are extended to create and
 * end the presence service.
 */
#include "src/people/ui/KXAPeopleModule.h"

#include "platform/ui/Image.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/people/ui/App/F2PeopleApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerPeopleModule(KXAModuleRegistry& modules) {
    // Outside bytes: the decoder refuses pictures beyond its pixel cap before decoding them.
    F2PeopleCore::setImageDecoder([](const platform::Data& bytes) { return platform::ui::Image::fromData(bytes); });
    modules.addAppClass(F2PeopleApp::kClassName, {.shouldRegister = {},
                                                  .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                      return std::make_shared<F2PeopleApp>(context.sharedContext());
                                                  }});
}

void installPeopleComposition(F2UserContextHooks& hooks) {
    // The hooks already installed are moved out and called from the new ones, so earlier start and
    // stop work still runs.
    auto startMail = std::move(hooks.startMail);
    auto stopMail = std::move(hooks.stopMail);
    hooks.startMail = [startMail](F2UserContext& context) {
        if (startMail) startMail(context);
        context.setPeoplePresenceService(F2PeoplePresenceService::create(Tarvo::Sender::create(context.transport())));
    };
    hooks.stopMail = [stopMail](F2UserContext& context) {
        // Stopping mirrors starting: presence is torn down and dropped before the earlier stop
        // hook runs, just as it was created after the earlier start hook.
        if (const auto& presence = context.peoplePresenceService()) presence->teardown();
        context.setPeoplePresenceService(nullptr);
        if (stopMail) stopMail(context);
    };
}
