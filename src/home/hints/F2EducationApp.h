/*
 * Declares the hints app as a set of fixed answers to the questions F2App puts to its apps, plus
 * two factory overrides for its settings entry and page. The app adds no state of its own; the
 * user context goes straight to the base class.
 */
#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

// The hints' settings-only feature app: no launch screen, one entry in the settings app whose
// page turns hints back on.
class F2EducationApp : public F2App {
public:
    static constexpr const char* kClassName = "F2EducationApp";
    static constexpr const char* kSettingsInvokers = "F2EducationSettingsInvokers";
    static constexpr const char* kSettingsDescription = "F2EducationSettingsDescription";

    static std::shared_ptr<F2EducationApp> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    // Public because initWithUserContext() builds the app with std::make_shared, which cannot
    // reach a private constructor.
    explicit F2EducationApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameEducation; }
    std::string userDescription() const override { return "Hints"; }
    std::string menuIconName() const override { return "education"; }
    // createSettingsViewController() passes this name on, so it decides which list the page is
    // built from.
    std::string settingsInvokersPListFileName() const override { return kSettingsInvokers; }
    std::string settingsDescriptionPListFileName() const override { return kSettingsDescription; }
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    std::string className() const override { return kClassName; }
};
