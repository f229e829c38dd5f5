#pragma once

#include "platform/foundation/Date.h"

// Told of every as-of date the user picks in the analyst list; the quote's panels keep it for the
// screens they open next.
class F2ANRDatePickerDelegate {
public:
    virtual ~F2ANRDatePickerDelegate() = default;
    virtual void onDateChanged(platform::Date date) = 0;
};
