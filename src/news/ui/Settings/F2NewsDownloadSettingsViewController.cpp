/*
 * Turns down a tap on the row whose value is the string "All" by returning false at once, and
 * makes that selection itself later if the first alert button is pressed.
 */
#include "src/news/ui/Settings/F2NewsDownloadSettingsViewController.h"

#include "platform/foundation/Value.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"

bool F2NewsDownloadSettingsViewController::canChangeChoiceCellSelectionForSection(const platform::Value& section,
                                                                                  const platform::Value& row) {
    const auto value = stringValueForRow(row);
    if (!value.isString() || value.stringValue() != "All") return true;
    // The button may be pressed after the screen is gone, so the closure holds the screen weakly
    // and then does nothing.
    std::weak_ptr<F2NewsDownloadSettingsViewController> weak = sharedAs<F2NewsDownloadSettingsViewController>();
    auto alert = F2AlertView::alertViewWithTitle(kWarningTitle, kWarningMessage);
    alert->addButtonWithTitle("Continue", [weak, section, row] {
        if (auto self = weak.lock()) self->selectCellInSectionDictionary(section, row);
    });
    alert->addButtonWithTitle("Cancel", {});
    alert->show();
    return false;
}
