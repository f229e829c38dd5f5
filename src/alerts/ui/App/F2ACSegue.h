#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/alerts/Server/Parsing/AlertContentRequestType.h"
#include "src/shell/F2Segue/F2Segue.h"

class F2ACSettingsModel;

// The segues into the alerts app: the launch (the launcher icon and a plain "KLRT"), a category
// view ("/VIEW", stored for the category list to open), and one alert by its queue and id ("/ID":
// the category list opens the All Alerts list on it). Every one runs only in the alerts app's own
// stack. Main thread only.
class F2ACSegue : public F2Segue {
public:
    static std::shared_ptr<F2Segue> launchWithSettingsModel(const std::shared_ptr<F2ACSettingsModel>& settingsModel);
    // Stores the row of the view name under "ACSelectedCategory" now (a name other than "ALRT",
    // "ECO", "NLRT" clears it).
    static std::shared_ptr<F2ACSegue> launchWithSettingsModel(const std::shared_ptr<F2ACSettingsModel>& settingsModel,
                                                              const std::optional<std::string>& view);
    static std::shared_ptr<F2ACSegue> launchWithSettingsModel(const std::shared_ptr<F2ACSettingsModel>& settingsModel,
                                                              const ACMobAlCatHttp::AlertContentRequestType& request);
    static void buildSegue(F2Segue& segue, const std::shared_ptr<F2ACSettingsModel>& settingsModel, bool useRequest);

    F2ACSegue();
    F2ACSegue(const ACMobAlCatHttp::AlertContentRequestType& request);
    const ACMobAlCatHttp::AlertContentRequestType& request() const { return m_request; }

private:
    ACMobAlCatHttp::AlertContentRequestType m_request;
};
