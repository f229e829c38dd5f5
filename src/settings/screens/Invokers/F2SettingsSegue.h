#pragma once

#include <memory>

#include "src/shell/F2Segue/F2Segue.h"

class F2App;
class F2SettingsCommandInvokerData;
class F2SettingsViewController;

// Segues and screens of settings pages described by invokers.
class F2SettingsSegue : public F2Segue {
public:
    // The invoker's screen: its registered class (else the plain settings screen), built from its
    // layout in the main bundle, with the delegate its factory makes (none when unknown).
    static std::shared_ptr<F2SettingsViewController> viewControllerWithInvokerData(const F2SettingsCommandInvokerData& data,
                                                                                   const std::shared_ptr<F2UserContext>& userContext);
    // Shows the invoker's screen: pushed on the source's navigation controller when it has one,
    // else on the app stack's context 1. Needs no app stack.
    static std::shared_ptr<F2Segue> segueWithInvokerData(std::shared_ptr<F2SettingsCommandInvokerData> data);
    // Shows the app's settings screen in the settings app's detail area (pushed on a phone).
    static std::shared_ptr<F2Segue> sequeWithSettingsForApp(const std::shared_ptr<F2App>& app);
};
