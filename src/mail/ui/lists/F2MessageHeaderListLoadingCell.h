#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class ActivityIndicatorView;
}

// The row under the messages: what the list is doing, or the offer to go on searching on the
// server (the only state that takes taps). Main thread.
class F2MessageHeaderListLoadingCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2MessageHeaderListLoadingCell";
    static constexpr double kHeight = 60;
    enum State : unsigned {
        F2MessageHeaderListLoadingCellStateNone = 0,
        F2MessageHeaderListLoadingCellStateLoading = 1,
        F2MessageHeaderListLoadingCellStateSearching = 2,
        F2MessageHeaderListLoadingCellStateContinueSearchOnServer = 3,
        F2MessageHeaderListLoadingCellStateCancelEditToLoadMore = 4,
    };

    static std::shared_ptr<F2MessageHeaderListLoadingCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    unsigned state() const { return state_; }
    void setState(unsigned state);
    bool isBusy() const { return state_ == F2MessageHeaderListLoadingCellStateLoading || state_ == F2MessageHeaderListLoadingCellStateSearching; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return spinnerView_; }
    // Replaces the spinner in the content view; it runs when the row is busy.
    void setSpinnerView(std::shared_ptr<platform::ui::ActivityIndicatorView> spinner);

    void setHighlighted(bool highlighted, bool animated = false) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    std::string description() const;

    platform::ui::Color normalBackgroundColor, highlightedBackgroundColor;
    platform::ui::Color textColorUserInteractionEnabled, textColorUserInteractionDisabled;

protected:
    void initialize() override;
    // A plain row under the messages: no hairline above it.
    void setupPlain() override;

private:
    void runSpinner();
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinnerView_;
    unsigned state_ = F2MessageHeaderListLoadingCellStateNone;
};
