#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class F2ANRDatePickerDelegate;
class F2ViewController;

// Opens the analyst list of a security from a quote panel, as of the panel's remembered date
// (none: the layout's default), on the panel's app stack; the panel hears of every date picked
// there. Counts "ANR_Analyst_List".
namespace F2ANRLandingOpener {

inline constexpr const char* kMetric = "ANR_Analyst_List";

void open(const std::shared_ptr<F2ViewController>& panel, const std::string& security, std::optional<platform::Date> asOfDate,
          std::weak_ptr<F2ANRDatePickerDelegate> datePickerDelegate);

}  // namespace F2ANRLandingOpener
