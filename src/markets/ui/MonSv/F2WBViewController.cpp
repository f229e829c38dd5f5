#include "src/markets/ui/MonSv/F2WBViewController.h"

#include "src/markets/ui/MonSv/F2SOVMViewController.h"

void F2WBViewController::performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                                 const std::string& gridID, const std::string& title) {
    if (componentID.empty() || layoutID.empty() || gridID.empty() || title.empty()) return;
    Init init;
    init.title = title;
    init.componentID = componentID;
    init.layoutID = layoutID;
    init.gridID = gridID;
    if (componentID == "SOVM") {
        pushViewControllerCommand(create<F2SOVMViewController>(userContext(), std::move(init)));
    } else if (componentID == "WB") {
        pushViewControllerCommand(create<F2WBViewController>(userContext(), std::move(init)));
    } else {
        pushViewControllerCommand(create<F2MonSvGridViewController>(userContext(), std::move(init)));
    }
}
