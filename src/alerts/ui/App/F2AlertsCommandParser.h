#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

class F2ACSettingsModel;

// "KLRT": the alerts app; "KLRT /ID <app>.<dial>:<alert id>" one alert (no colon: not an alert
// command); "KLRT /VIEW <ALRT|ECO|NLRT>" a category. Asking whether it parses "/VIEW" already
// stores the category, as building its segue does.
class F2AlertsCommandParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "KLRT";

    static std::shared_ptr<F2AlertsCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                      const std::shared_ptr<F2ACSettingsModel>& settingsModel);
    F2AlertsCommandParser(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ACSettingsModel>& settingsModel);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    std::shared_ptr<F2Segue> segueFor(const F2Command& command);

private:
    std::weak_ptr<F2ACSettingsModel> m_settingsModel;
};
