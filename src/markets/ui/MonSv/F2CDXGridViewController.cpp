/*
 * Creates a CDX grid screen and follows the links inside it. Both ways fill an Init and hand it to
 * create; a link's component ID decides which class of screen is pushed.
 */
#include "src/markets/ui/MonSv/F2CDXGridViewController.h"

#include "src/markets/ui/MonSv/F2WCDSFromCDXViewController.h"

std::shared_ptr<F2CDXGridViewController> F2CDXGridViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                     const std::string& title,
                                                                                     const std::string& componentID) {
    Init init;
    // Neither a layout nor a grid is named, so the screen is not tied to one and takes what the
    // service answers.
    init.title = title;
    init.componentID = componentID;
    return create<F2CDXGridViewController>(userContext, std::move(init));
}

void F2CDXGridViewController::performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                                      const std::string& gridID, const std::string& title) {
    Init init;
    init.title = title;
    init.componentID = componentID;
    init.layoutID = layoutID;
    init.gridID = gridID;
    if (componentID == "CDX") {
        // gridOptions() is the layout's options with the user's changes laid over them, so the new
        // screen starts from what is set here. The WCDS branch passes no options.
        init.gridOptions = gridOptions();
        pushViewControllerCommand(create<F2CDXGridViewController>(userContext(), std::move(init)));
    } else if (componentID == "WCDS") {
        pushViewControllerCommand(create<F2WCDSFromCDXViewController>(userContext(), std::move(init)));
    }
}
