#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;

// The service desk "SDSK", offered to the service-desk firm's users only; its setup registers the
// "SDSK <n>" and "SDSK APPR <n>" commands. No launcher icon; it opens as the help-desk app does.
class F2SdskApp : public F2App {
public:
    static constexpr const char* kClassName = "F2SdskApp";
    static constexpr std::int32_t kServiceDeskFirmId = 9001;

    explicit F2SdskApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    std::string name() const override { return kF2AppNameSDSK; }
    std::string userDescription() const override { return "SDSK"; }
    std::string menuIconName() const override { return {}; }
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
};

// "SDSK <n>" opens ticket n, "SDSK APPR <n>" (the keyword in any case) its approval; n must be a
// number from 1 that fits 32 bits, else the command is not this parser's.
class F2SdskCommandParser : public F2CommandParser {
public:
    explicit F2SdskCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

    struct Target {
        bool approval = false;
        std::int32_t number = 0;
    };
    // What the command opens, or none.
    std::optional<Target> targetOf(const F2Command& command) const;
    // The leading decimal digits of a text as a number; 0 without digits; none beyond 32 bits.
    static std::optional<std::int32_t> integerValue(const std::string& text);
};

class F2SdskSegue {
public:
    F2SdskSegue() = delete;
    // Into "SDSK": the ticket replaces the detail screen when the app is shown, else is pushed.
    static std::shared_ptr<F2Segue> segueForTicketWithSdskNumber(std::int32_t sdskNumber, bool isRoot);
    // Pushed on the current app stack, for the service-desk firm's users only.
    static std::shared_ptr<F2Segue> segueForApprWithSdskNumber(std::int32_t sdskNumber, bool isRoot);
    static std::shared_ptr<F2Segue> launchSegue();
};
