#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableView.h"
#include "src/tables/F2Table/F2TableNode.h"

class F2Table;
class F2TableRow;

// A section of a table model: rows in order, an optional footer note, header and footer heights
// and a header view of its own. Non-animated row changes leave the table view to be reloaded by
// the caller. Iterating a section walks its rows.
class F2TableSection : public F2TableNode, public std::enable_shared_from_this<F2TableSection> {
public:
    using Rows = std::vector<std::shared_ptr<F2TableRow>>;
    using RowAnimation = platform::ui::TableViewRowAnimation;

    // Always a plain F2TableSection.
    static std::shared_ptr<F2TableSection> sectionWithTitle(std::optional<std::string> title);
    explicit F2TableSection(std::optional<std::string> title = std::nullopt);
    ~F2TableSection() override;

    std::shared_ptr<F2TableRow> rowAtIndex(std::size_t index) const;
    std::size_t rowCount() const { return rows_.size(); }
    const Rows& rows() const { return rows_; }
    Rows::const_iterator begin() const { return rows_.begin(); }
    Rows::const_iterator end() const { return rows_.end(); }

    virtual std::shared_ptr<F2TableRow> addRow(const std::shared_ptr<F2TableRow>& row, bool animated = false,
                                               RowAnimation animation = RowAnimation::Right);
    virtual void removeRow(const std::shared_ptr<F2TableRow>& row, bool animated, RowAnimation animation = RowAnimation::Left);
    void removeRowAtIndex(std::size_t index, bool animated);
    void removeRowsInIndexSet(const std::vector<std::size_t>& indexes, bool animated);
    void removeAllRows() { rows_.clear(); }

    std::shared_ptr<F2Table> parentTable() const { return parentTable_.lock(); }
    void setParentTable(const std::shared_ptr<F2Table>& table) { parentTable_ = table; }
    // This section's position in its table, when it has one.
    std::optional<std::size_t> indexInTable() const;

    std::optional<std::string> footerText;
    std::optional<double> headerHeight;
    std::optional<double> footerHeight;
    std::shared_ptr<platform::ui::View> headerView;

protected:
    Rows rows_;

private:
    std::weak_ptr<F2Table> parentTable_;
};
