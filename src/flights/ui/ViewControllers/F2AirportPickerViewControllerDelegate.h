#pragma once

#include <string>

// What the airport picker tells the screen that opened it, after it has gone. Every operation is
// optional.
class F2AirportPickerViewControllerDelegate {
public:
    virtual ~F2AirportPickerViewControllerDelegate() = default;
    // The display name and the code of the picked airport or city.
    virtual void selectedAirportName(const std::string& name, const std::string& code) { (void)name, (void)code; }
    virtual void selectedAirportSearchString(const std::string& text) { (void)text; }
    virtual void canceledAirportSelection() {}
};
