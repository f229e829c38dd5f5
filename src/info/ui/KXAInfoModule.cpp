/*
 * Adds six apps to the module registry, each as a class name with a record of two functions.
 * Adding constructs no app: create does that when the registry calls it with a user context. The
 * lambdas capture nothing, so an entry depends on no state of this function.
 */
#include "src/info/ui/KXAInfoModule.h"

#include "src/info/ui/F2InfoApp.h"
#include "src/info/ui/F2LinksApp.h"
#include "src/info/ui/F2PrivacyNoticeApp.h"
#include "src/info/ui/F2RadioApp.h"
#include "src/info/ui/TV/F2KestrolanTVApp.h"
#include "src/info/ui/ZAD/F2ZADApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerInfoModule(KXAModuleRegistry& modules) {
    // The return type is spelled out so that each create yields the base pointer, whatever class
    // it makes. The context arrives as a reference, and sharedContext supplies the shared pointer
    // that the app's constructor takes. The empty braces leave shouldRegister without a function.
    modules.addAppClass(F2InfoApp::kClassName, {.shouldRegister = {}, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2InfoApp>(context.sharedContext());
                                                }});
    modules.addAppClass(F2PrivacyNoticeApp::kClassName, {.shouldRegister = {}, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                             return std::make_shared<F2PrivacyNoticeApp>(context.sharedContext());
                                                         }});
    modules.addAppClass(F2LinksApp::kClassName, {.shouldRegister = {}, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                     return std::make_shared<F2LinksApp>(context.sharedContext());
                                                 }});
    // Added without a condition on the device; the limit to phones is in F2RadioApp::isEnabled.
    modules.addAppClass(F2RadioApp::kClassName, {.shouldRegister = {}, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                     return std::make_shared<F2RadioApp>(context.sharedContext());
                                                 }});
    // The one entry with a condition. The function can be asked without an F2ZADApp object.
    modules.addAppClass(F2ZADApp::kClassName, {.shouldRegister = &F2ZADApp::shouldRegister,
                                               .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                   return std::make_shared<F2ZADApp>(context.sharedContext());
                                               }});
    modules.addAppClass(F2KestrolanTVApp::kClassName, {.shouldRegister = {}, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                           return std::make_shared<F2KestrolanTVApp>(context.sharedContext());
                                                       }});
}
