#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2MGMTController;
class F2MGMTViewController;
class F2Segue;

// Company management "MGMT": the object graph of one company's list, its screens and the ways
// into them. Main thread only.
class F2MGMTApp : public F2App {
public:
    static constexpr const char* kClassName = "F2MGMTApp";
    explicit F2MGMTApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameMGMT; }
    std::string userDescription() const override { return "Company Management"; }
    std::string menuIconName() const override { return "Management"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;

    static bool isSecurityTypeSupported(std::int64_t securityType) { return securityType == 1; }
    // Service over a data requester of its own, core, photo service over the people services (none
    // in a build without them), the controller as the photo service's delegate. Nothing loads yet.
    static std::shared_ptr<F2MGMTController> controllerWithCompany(const std::string& kxid, const std::string& parseKey,
                                                                   const std::shared_ptr<F2UserContext>& userContext);
    // The screen of the device, the controller's delegate.
    static std::shared_ptr<F2MGMTViewController> viewControllerWithController(const std::shared_ptr<F2MGMTController>& controller,
                                                                             const std::shared_ptr<F2UserContext>& userContext);
};

// The segues of the "MGMT" app.
class F2MGMTSegue {
public:
    F2MGMTSegue() = delete;
    static std::shared_ptr<F2Segue> launchSegue();
    static std::shared_ptr<F2Segue> segueForCompany(const std::string& kxid, const std::string& parseKey);
    static std::shared_ptr<F2Segue> segueMasterViewForCompany(const std::string& kxid, const std::string& parseKey,
                                                              std::shared_ptr<F2Segue> backButtonSegue);
    static std::shared_ptr<F2Segue> segueForController(const std::shared_ptr<F2MGMTController>& controller, const std::string& parseKey);
    static std::shared_ptr<F2Segue> segueMasterViewForController(const std::shared_ptr<F2MGMTController>& controller,
                                                                 const std::string& parseKey, std::shared_ptr<F2Segue> backButtonSegue);
};

// An executive's contact card.
class F2MGMTBIOSegue {
public:
    F2MGMTBIOSegue() = delete;
    static std::shared_ptr<platform::ui::ViewController> contactInfoViewControllerWithPeopleId(
        std::uint32_t peopleId, const std::string& name, const std::shared_ptr<F2UserContext>& userContext);
    // The same person's card as the people app's segue (shown as the detail, no pop to the root).
    static std::shared_ptr<F2Segue> bioSegueWithPeopleId(std::uint32_t peopleId, const std::string& name);
};
