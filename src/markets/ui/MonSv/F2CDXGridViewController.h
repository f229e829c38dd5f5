#pragma once

#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

// Credit Curves: the settings button at once, no toggle and no views. A link within CDX opens a
// CDX screen starting with the current options; a link to WCDS a bare WCDS grid; any other
// link opens nothing.
class F2CDXGridViewController : public F2MonSvGridViewController {
public:
    static std::shared_ptr<F2CDXGridViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                        const std::string& title, const std::string& componentID);
    using F2MonSvGridViewController::F2MonSvGridViewController;

    void setupControls() override { addSettingsDialog(); }
    void performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                 const std::string& gridID, const std::string& title) override;
};
