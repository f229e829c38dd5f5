#pragma once

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class ActivityIndicatorView;
enum class ActivityIndicatorViewStyle;
}

// The row at the end of a paged list: 0 loading (spinner, "Loading..."), 1 load more
// ("Load more...", the only selectable mode, and the first), 2 error (`errorText`).
class F2LoadingCell : public F2TableViewCell {
public:
    static constexpr int kModeLoading = 0;
    static constexpr int kModeLoadMore = 1;
    static constexpr int kModeError = 2;

    static const char* reuseIdentifierForClass() { return "F2LoadingCell"; }
    static std::shared_ptr<F2LoadingCell> loadingCell();
    // The table's kept loading cell, else a new one.
    static std::shared_ptr<F2LoadingCell> loadingCellWithTableView(platform::ui::TableView& tableView);

    using F2TableViewCell::F2TableViewCell;

    int mode() const { return mode_; }
    void setMode(int mode);
    const std::string& errorText() const { return errorText_; }
    void setErrorText(std::string text);
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    platform::ui::ActivityIndicatorViewStyle spinnerStyle() const;
    void setSpinnerStyle(platform::ui::ActivityIndicatorViewStyle style);

    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner_;
    int mode_ = kModeLoadMore;
    std::string errorText_ = "Error...";
};
