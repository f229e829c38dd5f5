#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"

// "PIB": the security report of the command's security, or of the last viewed one; declined when
// there is neither. The security app registers it after the quote commands.
class F2PIBCommandParser : public F2CommandParser {
public:
    static std::shared_ptr<F2PIBCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2PIBCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

private:
    std::string tickerFor(const F2Command& command) const;
};

// "IMOV": the index movers of the command's security, or of its tail when it carries none. The
// portfolio app registers it. It claims no mnemonic: the manager asks it only for commands whose
// mnemonic no parser claims, in its turn among the parsers without mnemonics.
class F2IMOVCommandParser : public F2CommandParser {
public:
    static std::shared_ptr<F2IMOVCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2IMOVCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

// "IMAP" with a security: the index market map. Its screen belongs to the market views, which
// give its segues (landing mode 1: the soft-landing one) and register the parser.
class F2IMAPCommandParser : public F2CommandParser {
public:
    using SegueMaker = std::function<std::shared_ptr<F2Segue>(const std::string& ticker, bool softLanding)>;
    static void setSegueMaker(SegueMaker maker);

    static std::shared_ptr<F2IMAPCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2IMAPCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command, std::uint32_t landingMode) override;
};
