#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/tables/G2Grid/Cells/G2GridCell.h"

namespace platform::ui {
class Image;
class ImageView;
}

// A grid cell showing one picture chosen by its text (type 9 data whose text begins "CMI_").
class G2GridCellImage : public G2GridCell {
public:
    explicit G2GridCellImage(const platform::ui::Rect& frame = {});
    ~G2GridCellImage() override;

    static std::string identifier() { return "G2GridCellImage"; }
    static bool cellCanHandleDataModel(const G2GridCellDataModel& data);
    // The application bundle's picture for the text: "CMI_0" to "CMI_5", any other the empty one.
    static std::string imageNameForText(std::string_view text);
    static std::shared_ptr<platform::ui::Image> imageForMarketDataGridCellWithText(std::string_view text);

    void setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                            const platform::ui::IndexPath& row) override;
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    std::optional<Color> highlightedOverlayColor() const { return highlightedOverlayColor_; }
    void setHighlightedOverlayColor(std::optional<Color> color) { highlightedOverlayColor_ = color; }

    void setHighlighted(bool highlighted) override;
    void reinitializeCell();
    void prepareForReuse() override;

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::optional<Color> highlightedOverlayColor_;
};
