#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/IndexPath.h"
#include "src/uihelpers/core/Collection/F2ListModelListener.h"

namespace platform::ui {
class TableViewCell;
class View;
}  // namespace platform::ui

// Makes and configures the cells of an F2NewTableView. The optional operations have harmless
// defaults; the two header operations are claimed by the table only when `hasHeaderHeights` /
// `hasHeaderViews` say the factory has them.
class F2NewTableViewViewFactory {
public:
    virtual ~F2NewTableViewViewFactory() = default;
    virtual std::string reuseIdentifierForCellAtIndexPath(const platform::ui::IndexPath& indexPath) = 0;
    virtual void configureCell(platform::ui::TableViewCell& cell, const F2ListItem& item, const platform::ui::IndexPath& indexPath) = 0;

    virtual std::shared_ptr<platform::ui::TableViewCell> createCellForRowAtIndexPath(const platform::ui::IndexPath& indexPath) {
        (void)indexPath;
        return nullptr;
    }
    virtual std::optional<platform::ui::Color> cellBackgroundColorForItem(const F2ListItem& item, const platform::ui::IndexPath& indexPath) {
        (void)item, (void)indexPath;
        return std::nullopt;
    }
    virtual bool hasHeaderHeights() const { return false; }
    virtual double heightForHeaderInSection(std::size_t section, const std::optional<std::string>& title) {
        (void)section, (void)title;
        return 0;
    }
    virtual bool hasHeaderViews() const { return false; }
    virtual std::shared_ptr<platform::ui::View> viewForHeaderInSection(std::size_t section, const std::optional<std::string>& title) {
        (void)section, (void)title;
        return nullptr;
    }
    // None: the factory has no opinion (every row selectable).
    virtual std::optional<bool> canSelectItem(const F2ListItem& item, const platform::ui::IndexPath& indexPath) {
        (void)item, (void)indexPath;
        return std::nullopt;
    }
};
