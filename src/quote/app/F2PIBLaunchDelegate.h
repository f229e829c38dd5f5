#pragma once

// A quote screen that can be asked to open the security report as it next appears: the quote
// screen itself, and the phone container, which hands the request to its quote form. The report
// segue asks whichever screen the factory made.
class F2PIBLaunchDelegate {
public:
    virtual ~F2PIBLaunchDelegate() = default;
    virtual void setShowPIB(bool show) = 0;
};
