#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

class F2IBCMCore;
class F2PopoverController;
class F2TableRow;
class F2TableSection;
class F2TableViewCell;
class F2TableViewController;
class F2UserContext;
namespace platform::ui {
class View;
}

// The coverage monitor's small kit: a core for a user (its own requester and the synced
// preferences), and the checkbox rows and popovers of the dashboard's choices.
class F2IBCMKit {
public:
    using RowBlock = std::function<void(F2TableRow&)>;

    // A coverage core of the user; none without a user or its synced-queue owner.
    static std::shared_ptr<F2IBCMCore> coreWithUserContext(const std::shared_ptr<F2UserContext>& userContext);

    static std::shared_ptr<F2TableViewCell> checkboxCellWithTitle(const std::string& title, bool checked);
    // Selecting it deselects it, moves the section's checkmark to it and calls the block.
    static std::shared_ptr<F2TableRow> tableCheckboxRowWithTitle(const std::string& title, bool selected, RowBlock didSelect);
    static std::shared_ptr<F2TableRow> tableDisclosureRowWithTitle(const std::string& title, const std::string& detailText,
                                                                   RowBlock didSelect);
    static std::shared_ptr<F2TableViewController> tableViewControllerWithTitle(const std::string& title,
                                                                               const std::shared_ptr<F2TableSection>& section,
                                                                               const std::shared_ptr<F2UserContext>& userContext);
    // The table in a navigation controller, in a popover anchored at the sender with the arrow up,
    // sized to the rows; returned unshown. With a done block, a blue "Done" runs it.
    static std::shared_ptr<F2PopoverController> popoverWithTitle(const std::string& title, const std::shared_ptr<F2TableSection>& section,
                                                                 const std::shared_ptr<platform::ui::View>& sender,
                                                                 const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::function<void()> doneBlock = {});
    // 320 wide, 44 a row and 60 more.
    static platform::ui::Size popoverSizeForRowCount(std::size_t rows) { return {320, 44.0 * static_cast<double>(rows) + 60}; }
};
