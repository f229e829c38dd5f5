#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"
#include "src/tables/F2Table/F2TableNode.h"

namespace platform::ui {
class TableView;
class ViewController;
}
class F2Table;
class F2TableSection;
class F2TableViewCell;
class F2UserContext;

// One row of a table model: a prepared cell shown every time, its height, and what to do when it
// is about to be shown (`didReload`) or selected (`didSelect`). The showing screen writes
// `indexPath` just before running either.
class F2TableRow : public F2TableNode, public std::enable_shared_from_this<F2TableRow> {
public:
    using Block = std::function<void(F2TableRow&)>;

    static constexpr double kDefaultHeight = 44;

    // The height is the cell's frame height, or 44 when that is 0.
    static std::shared_ptr<F2TableRow> rowWithTitle(std::optional<std::string> title, std::shared_ptr<F2TableViewCell> cell);
    // Titled with the text of the cell's title label.
    static std::shared_ptr<F2TableRow> rowWithCell(std::shared_ptr<F2TableViewCell> cell);
    static std::shared_ptr<F2TableRow> rowWithCell(std::shared_ptr<F2TableViewCell> cell, double height);
    F2TableRow(std::optional<std::string> title, std::shared_ptr<F2TableViewCell> cell);

    const std::shared_ptr<F2TableViewCell>& cell() const { return cell_; }
    std::shared_ptr<F2TableSection> parentSection() const { return parentSection_.lock(); }
    void setParentSection(const std::shared_ptr<F2TableSection>& section) { parentSection_ = section; }
    std::shared_ptr<F2Table> parentTable() const;
    std::shared_ptr<platform::ui::TableView> tableView() const;
    std::shared_ptr<platform::ui::ViewController> viewController() const;
    std::shared_ptr<F2UserContext> userContext() const;

    // Clears the accessory of every other row's cell of the same section (radio-button rows).
    void uncheckOtherRowsInSameSection();

    Block didSelect;
    Block didReload;
    double cellHeight = kDefaultHeight;
    std::optional<platform::ui::IndexPath> indexPath;
    std::optional<std::string> menuControllerCopyableText;

private:
    std::shared_ptr<F2TableViewCell> cell_;
    std::weak_ptr<F2TableSection> parentSection_;
};
