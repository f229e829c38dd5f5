#include "src/industryresearch/ui/KXAIndustryResearchModule.h"

#include "src/industryresearch/ui/App/F2QJApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerIndustryResearchModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2QJApp::kClassName, {.shouldRegister = [](F2UserContext&) { return F2QJApp::shouldRegister(); },
                                              .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                  return std::make_shared<F2QJApp>(context.sharedContext());
                                              }});
}
