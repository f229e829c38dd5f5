#pragma once

#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;

// The travel sign-on: signs the user in to the travel-booking site with an assertion from the
// gateway. Offered to the firm 9001 alone; reached with "TRIP" (no launcher icon is listed for it).
class F2ZADApp : public F2App {
public:
    static constexpr const char* kClassName = "F2ZADApp";
    static constexpr std::int64_t kFirmId = 9001;

    explicit F2ZADApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    std::string name() const override { return kF2AppNameZAD; }
    std::string userDescription() const override { return "ZAD"; }
    std::string menuIconName() const override { return "GetThere"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
};

// "TRIP" (any case); its tail goes with the request.
class F2ZADParser : public F2CommandParser {
public:
    explicit F2ZADParser(const std::shared_ptr<F2UserContext>& userContext);
    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

class F2ZADSegue {
public:
    F2ZADSegue() = delete;
    // The travel screen in a page sheet (F2ModalAppPresentation).
    static std::shared_ptr<F2Segue> launch(const std::string& tail);
};
