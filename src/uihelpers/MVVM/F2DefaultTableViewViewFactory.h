/*
 * Declares the factory a table starts with, which implements just the cell operations and leaves
 * header, colour and selection choices to the inherited defaults.
 */
#pragma once

#include "src/uihelpers/MVVM/F2NewTableViewViewFactory.h"

// Plain cells of the default style showing each item's description text.
class F2DefaultTableViewViewFactory : public F2NewTableViewViewFactory {
public:
    // Used both to look up and to create cells; the two must match for reuse to work.
    static constexpr const char* kReuseIdentifier = "F2DefaultCellFactoryCell";
    std::string reuseIdentifierForCellAtIndexPath(const platform::ui::IndexPath& indexPath) override;
    void configureCell(platform::ui::TableViewCell& cell, const F2ListItem& item, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> createCellForRowAtIndexPath(const platform::ui::IndexPath& indexPath) override;
};
