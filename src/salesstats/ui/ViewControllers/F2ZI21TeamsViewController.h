#pragma once

#include <memory>
#include <string>

#include "src/salesstats/ui/ViewControllers/F2ZI21ViewController.h"

// The sales teams of one area; a tap opens the team's orders.
class F2ZI21TeamsViewController : public F2ZI21ViewController {
public:
    static std::shared_ptr<F2ZI21TeamsViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          std::shared_ptr<F2SettingsStore> settingsStore, std::int32_t offset,
                                                                          std::string regionId, std::string regionCode);
    F2ZI21TeamsViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2SettingsStore> settingsStore,
                              std::int32_t offset, std::string regionId, std::string regionCode);

    const std::string& regionId() const { return m_regionId; }

    std::shared_ptr<F2ZI21Request> doRequestData(std::weak_ptr<F2ZI21RequestDelegate> delegate) override;
    std::vector<std::string> getColumns(bool summary, const std::string& dateType) const override;
    void onCellClick(F2GridViewCell& cell) override;

private:
    std::string m_regionId;
};
