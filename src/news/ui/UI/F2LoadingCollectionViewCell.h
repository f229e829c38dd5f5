#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "src/news/ui/UI/F2CollectionViewCell.h"

// The last item of a grid section that has more: "Loading..." with a spinner (mode 0), "Load
// more..." (1, the only mode a touch highlights) or the error text (2).
class F2LoadingCollectionViewCell : public F2CollectionViewCell {
public:
    static constexpr std::uint32_t kModeLoading = 0;
    static constexpr std::uint32_t kModeLoadMore = 1;
    static constexpr std::uint32_t kModeError = 2;

    using F2CollectionViewCell::F2CollectionViewCell;

    std::uint32_t mode() const { return mode_; }
    void setMode(std::uint32_t mode);
    const std::string& errorText() const { return errorText_; }
    void setErrorText(std::string text);
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    platform::ui::ActivityIndicatorViewStyle spinnerStyle() const { return spinner_->style(); }
    void setSpinnerStyle(platform::ui::ActivityIndicatorViewStyle style) { spinner_->setStyle(style); }
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    std::uint32_t mode_ = kModeLoadMore;
    std::string errorText_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner_;
};

// The news grids' loading item: "Failed to load headlines" as its error, loading at first.
class F2NewsCollectionViewLoadingCell : public F2LoadingCollectionViewCell {
public:
    using F2LoadingCollectionViewCell::F2LoadingCollectionViewCell;

protected:
    void setup() override;
};
