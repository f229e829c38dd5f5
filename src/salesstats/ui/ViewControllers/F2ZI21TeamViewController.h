#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/salesstats/ui/ViewControllers/F2ZI21ViewController.h"

// The orders of one team, twenty to a page (the navigator's up and down buttons page); a tap
// shows the order's customer, number and city.
class F2ZI21TeamViewController : public F2ZI21ViewController {
public:
    static std::shared_ptr<F2ZI21TeamViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                         std::shared_ptr<F2SettingsStore> settingsStore, std::int32_t offset,
                                                                         std::string regionId, std::string regionCode, std::string teamCode);
    F2ZI21TeamViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2SettingsStore> settingsStore,
                             std::int32_t offset, std::string regionId, std::string regionCode, std::string teamCode);

    std::int32_t page() const { return m_offset; }
    bool isUpEnabled() const;
    bool isDownEnabled() const;
    // The order alert's text: the customer, an empty line, the number, the city (lines left out
    // when the row has no customer or no city).
    static std::string orderMessage(const std::map<std::string, std::string>& row);

    std::shared_ptr<F2ZI21Request> doRequestData(std::weak_ptr<F2ZI21RequestDelegate> delegate) override;
    std::vector<std::string> getColumns(bool summary, const std::string& dateType) const override;
    void onCellClick(F2GridViewCell& cell) override;
    bool canDrill() const override { return true; }
    bool getNavBarEnabled() const override { return true; }
    void updateNavButtons() override;
    void up() override;
    void down() override;
    std::string getInfoLabel() const override;
    void reset() override;

private:
    std::int32_t m_offset = 1;
    std::string m_regionId;
    std::string m_teamCode;
};
