#pragma once

#include <memory>

class F2ACSettingsModel;
class F2UserContext;

// A screen that opens "View Options": the model it edits and the user, and what to do after "Done".
class F2ACViewOptionsPresenter {
public:
    virtual ~F2ACViewOptionsPresenter() = default;
    virtual std::shared_ptr<F2ACSettingsModel> settingsModel() const = 0;
    virtual std::shared_ptr<F2UserContext> presenterUserContext() const = 0;
    virtual void viewOptionsUpdated() {}
};
