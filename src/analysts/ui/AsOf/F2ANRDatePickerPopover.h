#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class F2ANRDatePickViewControllerDelegate;
class F2ANRDatePickerTableViewControllerDelegate;
class F2PopoverController;
class F2UserContext;
namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

// The as-of picker in a popover pointing at a view: the table picker from system version 7, the
// older picker screen below it, inside a navigation controller as high as the picker asks plus
// its bar. The analyst list and the full-screen chart open their pickers here.
namespace F2ANRDatePickerPopover {

struct Request {
    std::shared_ptr<F2UserContext> userContext;
    platform::Date initialDate;
    std::optional<platform::Date> maxDate;
    std::optional<platform::Date> minDate;
    std::weak_ptr<F2ANRDatePickerTableViewControllerDelegate> tableDelegate;
    std::weak_ptr<F2ANRDatePickViewControllerDelegate> pickDelegate;
    // Given to the picker when set.
    std::optional<std::string> title;
};

// The picker made for the system's version (not shown).
std::shared_ptr<platform::ui::ViewController> makePicker(const Request& request);
std::shared_ptr<F2PopoverController> present(const Request& request, const std::shared_ptr<platform::ui::View>& fromView);

}  // namespace F2ANRDatePickerPopover
