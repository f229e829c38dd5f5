#pragma once

// The screen that holds the phone's full chart beside the quote (the phone quote container): the
// chart's Done asks it to show the quote again.
class F2ChartPhoneHost {
public:
    virtual ~F2ChartPhoneHost() = default;
    virtual void displayQuoteAnimated(double duration) = 0;
};
