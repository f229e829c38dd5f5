#pragma once

#include <optional>

#include "platform/foundation/Date.h"

// Told of the date confirmed with "Done" in the table picker (systems from version 7).
class F2ANRDatePickerTableViewControllerDelegate {
public:
    virtual ~F2ANRDatePickerTableViewControllerDelegate() = default;
    virtual void onDateChanged(std::optional<platform::Date> date) = 0;
};

// Told of the date confirmed with "Done" in the older picker screen (systems before version 7).
class F2ANRDatePickViewControllerDelegate {
public:
    virtual ~F2ANRDatePickViewControllerDelegate() = default;
    virtual void onDateChanged(std::optional<platform::Date> date) = 0;
};
