/*
 * Declares the app, its command parser and the factory of the segue that both hand out.
 */
#pragma once

#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;

// The privacy notice, for every user: a modal page opened from its icon or with "PCPN".
class F2PrivacyNoticeApp : public F2App {
public:
    static constexpr const char* kClassName = "F2PrivacyNoticeApp";

    explicit F2PrivacyNoticeApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNamePrivacyNotice; }
    // The mnemonic accepted by F2PrivacyNoticeParser is a separate literal in its constructor, so
    // a change here does not reach the parser.
    std::string userDescription() const override { return "PCPN"; }
    std::string menuIconName() const override { return "privacy"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
};

// "PCPN" in any letter case.
class F2PrivacyNoticeParser : public F2CommandParser {
public:
    explicit F2PrivacyNoticeParser(const std::shared_ptr<F2UserContext>& userContext);
    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

// Holds only a static factory, hence the deleted constructor. Each call to launch makes a new
// segue, so a performed one is not shared between callers.
class F2PrivacyNoticeSegue {
public:
    F2PrivacyNoticeSegue() = delete;
    static std::shared_ptr<F2Segue> launch();
};
