/*
 * Hands the module registry two app classes and the debug screen list two view controllers, each
 * as a class name paired with a factory lambda. No app or screen is constructed here: each comes
 * into being when its lambda runs with a user context.
 */
#include "src/diagnostics/screens/KXADiagnosticsModule.h"

#include "src/diagnostics/screens/Crash/F2CrashApp.h"
#include "src/diagnostics/screens/Debug/F2DebugApp.h"
#include "src/diagnostics/screens/Debug/F2DebugScreens.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugFillAvailableWidthViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugPerformanceViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerDiagnosticsModule(KXAModuleRegistry& modules) {
    // shouldRegister is passed as a function beside create, so the decision to offer the app stays
    // with the app class and can be taken without building an instance.
    modules.addAppClass(F2CrashApp::kClassName, {.shouldRegister = &F2CrashApp::shouldRegister,
                                                 .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                     // This factory is given a plain reference, so it
                                                     // asks the context for its shared form to pass on;
                                                     // the screen factories below already receive a
                                                     // shared_ptr and hand it straight through.
                                                     return std::make_shared<F2CrashApp>(context.sharedContext());
                                                 }});
    modules.addAppClass(F2DebugApp::kClassName, {.shouldRegister = &F2DebugApp::shouldRegister,
                                                 .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                     return std::make_shared<F2DebugApp>(context.sharedContext());
                                                 }});
    // The developer menu's collection grid test screens.
    F2DebugScreens::registerScreen(F2NewGridViewDebugFillAvailableWidthViewController::kClassName,
                                   [](const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<platform::ui::ViewController> {
                                       return std::make_shared<F2NewGridViewDebugFillAvailableWidthViewController>(context);
                                   });
    F2DebugScreens::registerScreen(F2NewGridViewDebugPerformanceViewController::kClassName,
                                   [](const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<platform::ui::ViewController> {
                                       return std::make_shared<F2NewGridViewDebugPerformanceViewController>(context);
                                   });
}
