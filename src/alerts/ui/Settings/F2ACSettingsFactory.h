#pragma once

#include <memory>

namespace platform::ui {
class ViewController;
}
class F2ACSettingsModel;
class F2Table;
class F2TableRow;
class F2TableSection;
class F2TableViewController;
class F2UserContext;

// The alerts app's settings screens: "View Options" (which alerts the lists show, committed on
// "Done") and "Alerts Settings" (one row per application, leading to its push rules).
class F2ACSettingsFactory {
public:
    using Screen = std::shared_ptr<platform::ui::ViewController>;

    F2ACSettingsFactory() = delete;

    // The presenter must be an F2ACViewOptionsPresenter; "Done" commits, dismisses and tells it.
    static void presentViewOptionsFromViewController(const Screen& presenter);
    static std::shared_ptr<F2TableViewController> settingsViewOptionsViewControllerWithModel(const std::shared_ptr<F2ACSettingsModel>& model,
                                                                                            const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2TableViewController> settingsPushOptionsViewControllerWithModel(const std::shared_ptr<F2ACSettingsModel>& model,
                                                                                            const std::shared_ptr<F2UserContext>& userContext);
    // The push-rules screen of one push code (0 news, 1 market, 2 economic); none for another.
    static Screen settingsPushOptionsViewControllerWithModel(const std::shared_ptr<F2ACSettingsModel>& model, unsigned pushOptions,
                                                             const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2TableSection> createViewOptionsFilterSection(const std::shared_ptr<F2ACSettingsModel>& model,
                                                                          const std::shared_ptr<F2Table>& table);
    static std::shared_ptr<F2TableSection> createFlowControlSection(const std::shared_ptr<F2ACSettingsModel>& model);
    static std::shared_ptr<F2TableSection> createAlertsFeedSettingsSection(const std::shared_ptr<F2ACSettingsModel>& model,
                                                                           const std::shared_ptr<F2UserContext>& userContext);
    static void showViewController(const Screen& controller, F2TableRow& row);
};
