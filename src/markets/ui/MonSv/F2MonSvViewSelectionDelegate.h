#pragma once

class F2MonSvViewSelectionController;

// Told of the view the user picked from the "Views" list (read `selectedView`), or of "Cancel".
class F2MonSvViewSelectionDelegate {
public:
    virtual ~F2MonSvViewSelectionDelegate() = default;
    virtual void viewSelectionControllerDidApply(F2MonSvViewSelectionController& controller) = 0;
    virtual void viewSelectionControllerDidCancel(F2MonSvViewSelectionController& /*controller*/) {}
};
