#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;

// The help-desk ticket app "DUVO", offered to the help-desk firm's users only; its setup registers
// the "DUVO <number>" command. No launcher icon. Main thread only.
class F2DUVOApp : public F2App {
public:
    static constexpr const char* kClassName = "F2DUVOApp";
    static constexpr std::int32_t kHelpDeskFirmId = 9001;

    explicit F2DUVOApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    std::string name() const override { return kF2AppNameDUVO; }
    std::string userDescription() const override { return "DUVO"; }
    std::string menuIconName() const override { return {}; }
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
};

// "DUVO <number>" (any case) with a number above 0 opens that ticket; anything else is not this
// parser's.
class F2DUVOCommandParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "DUVO";
    explicit F2DUVOCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    // The ticket number of the command, or 0 when it names none.
    std::int32_t ticketNumber(const F2Command& command) const;
};

class F2DUVOSegue {
public:
    F2DUVOSegue() = delete;
    // Into "DUVO": the ticket's screen replaces the detail context when the app is shown, else it
    // is pushed there.
    static std::shared_ptr<F2Segue> seagueWithDUVONumber(std::int32_t number);
    // Only switches to the app.
    static std::shared_ptr<F2Segue> launchSegue();
};
