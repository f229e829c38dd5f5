#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"

// The general news command parser: news pages ("TOPW", "TOP JN"), lists of commands ("NI OIL",
// "NH ABC", "READ 1W", "BKMK", "MIS", "FIRST"...), company news, searches ("NSE" alone opens the
// News Search entry, "NSE" with words a list), "MYN", "RECE", one story ("NSN <id>"), and for firm
// 9001 "/DOWNLOAD_NEWS" (a download run now). It claims no mnemonics, so the command manager asks
// it for whatever no other feature takes. Typed commands land hard on the News app; commands
// followed from inside a page (landing mode 1) open where they were followed. Main thread.
class F2News2CommandParser : public F2CommandParser {
public:
    static constexpr std::int32_t kDownloadFirmId = 9001;
    static constexpr const char* kForcedDownloadMnemonic = "/DOWNLOAD_NEWS";

    static std::shared_ptr<F2News2CommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2News2CommandParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext) {}

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command, std::uint32_t landingMode) override;
    std::shared_ptr<F2Segue> internalSegueForCommand(const std::shared_ptr<F2Command>& command, std::uint32_t landingMode);
    std::shared_ptr<F2Segue> specialSegueForCommand(const F2Command& command);
    // The row's description, keyword or run line for a command chosen from autocomplete; else the
    // command's text; none when empty.
    static std::optional<std::string> titleFromCommand(const F2Command& command);
};

// Company news ("CN", "ICN", "CNE") of the command's security or, without one, of the last viewed
// security. Main thread.
class F2CompanyNewsCommandParser : public F2CommandParser {
public:
    static std::shared_ptr<F2CompanyNewsCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2CompanyNewsCommandParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext) {}

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};
