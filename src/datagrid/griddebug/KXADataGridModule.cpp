/*
 * Registers a factory under the screen's class name; a controller is made only when the factory is
 * called, a new one each time, for the user context passed in.
 */
#include "src/datagrid/griddebug/KXADataGridModule.h"

#include "src/datagrid/griddebug/F2GridDebugViewController.h"
#include "src/diagnostics/screens/Debug/F2DebugScreens.h"

void registerDataGridModule(KXAModuleRegistry&) {
    F2DebugScreens::registerScreen(F2GridDebugViewController::kClassName,
                                   [](const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<platform::ui::ViewController> {
                                       return std::make_shared<F2GridDebugViewController>(context);
                                   });
}
