#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Control.h"

namespace platform::ui {

// A row of dots, one per page, the current one stressed. A tap right of the current dot moves
// to the next page, left of it to the previous one, and sends ValueChanged (with
// `defersCurrentPageDisplay` the dots wait for updateCurrentPageDisplay). Setting the page in
// code sends nothing.
class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 9;

    static std::shared_ptr<PageControl> create(const Rect& frame = {});
    explicit PageControl(const Rect& frame = {});
    ~PageControl() override;

    long numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(long pages);
    long currentPage() const { return currentPage_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    bool defersCurrentPageDisplay() const { return defersCurrentPageDisplay_; }
    void setDefersCurrentPageDisplay(bool defers) { defersCurrentPageDisplay_ = defers; }
    void updateCurrentPageDisplay();
    std::optional<Color> pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(std::optional<Color> c) { pageIndicatorTintColor_ = c; setNeedsDisplay(); }
    std::optional<Color> currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> c) { currentPageIndicatorTintColor_ = c; setNeedsDisplay(); }

    Size sizeForNumberOfPages(long pages) const;
    // The page the dots show (differs from currentPage while the display is deferred).
    long displayedPage() const { return displayedPage_; }

    void endTracking(const Touch* touch, const Event* event) override;
    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    std::string accessibilityValue() const override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    long numberOfPages_ = 0;
    long currentPage_ = 0;
    long displayedPage_ = 0;
    bool hidesForSinglePage_ = false;
    bool defersCurrentPageDisplay_ = false;
    std::optional<Color> pageIndicatorTintColor_;
    std::optional<Color> currentPageIndicatorTintColor_;
};

}  // namespace platform::ui
