#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2PrivilegeChecker;

// The File app: the user's files on the service ("File Manager") and the documents the device
// holds ("Device"). Without the file privilege it is "Downloads", the device's documents alone.
// Its setup makes the privilege checker and registers the "FILE" command. Main thread only.
class F2FileApp : public F2App {
public:
    static constexpr const char* kClassName = "F2FileApp";

    explicit F2FileApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameFile; }
    std::string userDescription() const override;
    std::string menuIconName() const override { return "downloads"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;

    // The privilege, YES until the service says otherwise.
    bool fileEnabled() const;
    const std::shared_ptr<F2PrivilegeChecker>& checker() const { return m_checker; }

private:
    std::shared_ptr<F2PrivilegeChecker> m_checker;
};
