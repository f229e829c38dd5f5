#include "src/mail/ui/lists/F2MessageHeaderListPadViewController.h"

std::optional<platform::ui::IndexPath> F2MessageHeaderListPadViewController::willDeselect(platform::ui::TableView&,
                                                                                         const platform::ui::IndexPath& indexPath) {
    // Outside bulk editing the row of the message in the reader stays selected.
    if (bulkEditing()) return indexPath;
    return std::nullopt;
}
