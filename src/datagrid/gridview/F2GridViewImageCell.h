#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/datagrid/gridview/F2GridViewCell.h"

namespace platform::ui {
class ImageView;
}

// A grid cell with an image filling its content view; while highlighted it shows the image tinted
// with the overlay colour (made once, when the image view has no highlighted image yet).
class F2GridViewImageCell : public F2GridViewCell {
public:
    static std::string reuseIndentifier() { return "F2GridViewImageCell"; }
    static std::shared_ptr<F2GridViewImageCell> cell() { return makeCell<F2GridViewImageCell>(); }

    using F2GridViewCell::F2GridViewCell;

    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::optional<platform::ui::Color>& highlightedOverlayColor() const { return highlightedOverlayColor_; }
    void setHighlightedOverlayColor(std::optional<platform::ui::Color> color) { highlightedOverlayColor_ = color; }

    using F2GridViewCell::setHighlighted;
    void setHighlighted(bool highlighted, bool animated) override;
    void prepareForReuse() override;

protected:
    void setUp() override;

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::optional<platform::ui::Color> highlightedOverlayColor_;
};
