/*
 * Registers the File app's class and extends two user context hooks. Each hook is replaced by a
 * lambda that also calls the one installed before, so what other modules set up earlier is kept.
 */
#include "src/files/ui/KXAFilesModule.h"

#include "src/files/ui/App/F2FileApp.h"
#include "src/files/ui/App/F2FileSegue.h"
#include "src/foundation/URLHandling/F2CompositeURLHandler.h"
#include "src/shell/User/F2FileURLHandler.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerFilesModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2FileApp::kClassName, {.shouldRegister = {}, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2FileApp>(context.sharedContext());
                                                }});
}

void installFilesComposition(F2UserContextHooks& hooks) {
    // Moved out before the hook is assigned again; without this copy the earlier handlers would be
    // lost. It may be empty, hence the test in the lambda.
    auto earlierHandlers = std::move(hooks.makeURLHandlers);
    hooks.makeURLHandlers = [earlierHandlers](F2UserContext& context) {
        // Runs first, so that its handlers are in the chain before the file handler joins it.
        if (earlierHandlers) earlierHandlers(context);
        auto handler = F2FileURLHandler::fileURLHandler(&F2FileSegue::uploadFromURL);
        // The context keeps the handler even when it has no chain; the performer hook below finds
        // it there.
        context.setFileURLHandler(handler);
        if (const auto& chain = context.urlHandler()) chain->addURLHandler(handler);
    };
    auto earlierPerformer = std::move(hooks.setURLSeguePerformer);
    hooks.setURLSeguePerformer = [earlierPerformer](F2UserContext& context, const std::shared_ptr<F2SeguePerformer>& performer) {
        if (const auto& handler = context.fileURLHandler()) handler->setSeguePerformer(performer);
        if (earlierPerformer) earlierPerformer(context, performer);
    };
}
