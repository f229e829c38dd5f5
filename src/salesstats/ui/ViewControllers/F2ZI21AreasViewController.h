#pragma once

#include <memory>

#include "src/salesstats/ui/ViewControllers/F2ZI21ViewController.h"

// The app's first screen: every area, by net percentage; a tap opens the area's teams. Summary
// columns while the device is upright, the detail columns on its side.
class F2ZI21AreasViewController : public F2ZI21ViewController {
public:
    static std::shared_ptr<F2ZI21AreasViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          std::shared_ptr<F2SettingsStore> settingsStore,
                                                                          std::int32_t offset = 0);
    F2ZI21AreasViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2SettingsStore> settingsStore,
                              std::int32_t offset);

    std::shared_ptr<F2ZI21Request> doRequestData(std::weak_ptr<F2ZI21RequestDelegate> delegate) override;
    std::vector<std::string> getColumns(bool summary, const std::string& dateType) const override;
    void onCellClick(F2GridViewCell& cell) override;
};
