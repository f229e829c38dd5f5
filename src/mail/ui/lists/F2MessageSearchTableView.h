#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "src/tables/F2TableView/F2SearchTableView.h"

// The message list's table: the search table with what a message list adds. Bars that float over
// the rows (`visibleRectInsets`) hide the rows under them, so those rows do not count as visible and
// a row selected to the top lands below them; the list's section header stays under the filter bar;
// the row open in the reader outside editing is marked on its cell. Main thread.
class F2MessageSearchTableView : public F2SearchTableView {
public:
    static std::shared_ptr<F2MessageSearchTableView> create(const platform::ui::Rect& frame = {});
    F2MessageSearchTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style);

    void setup() override;

    const platform::ui::EdgeInsets& visibleRectInsets() const { return visibleRectInsets_; }
    void setVisibleRectInsets(const platform::ui::EdgeInsets& insets);
    const std::optional<platform::ui::IndexPath>& indexPathForSelectedRowOutsideEditing() const { return selectedOutsideEditing_; }
    void setIndexPathForSelectedRowOutsideEditing(const std::optional<platform::ui::IndexPath>& indexPath);

    // The rows inside the bounds less the visible-rect insets.
    std::vector<platform::ui::IndexPath> indexPathsForVisibleRows();
    // Top: select without scrolling, then bring the row into view below the top inset.
    void selectRow(const std::optional<platform::ui::IndexPath>& indexPath, bool animated,
                   platform::ui::TableViewScrollPosition position) override;
    void layoutSubviews() override;

private:
    platform::ui::EdgeInsets visibleRectInsets_{};
    std::optional<platform::ui::IndexPath> selectedOutsideEditing_;
};
