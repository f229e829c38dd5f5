#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "src/tables/G2Grid/Cells/G2GridCell.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
}

// The general data cell of the grid, also used for section headers: a text (one line or
// wrapped) between paddings, an optional image in the left padding, an ellipsis button at the
// right edge when a one-line text does not fit, and a short colour flash when its value changes.
class G2GridCellMarketData : public G2GridCell {
public:
    explicit G2GridCellMarketData(const platform::ui::Rect& frame = {});
    ~G2GridCellMarketData() override;

    static std::string identifier() { return "G2GridCellMarketData"; }
    static bool cellCanHandleDataModel(const G2GridCellDataModel& data) {
        (void)data;
        return true;
    }
    // Stores the data only; the style manager shows it.
    void setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                            const platform::ui::IndexPath& row) override;

    void reinitializeCell();
    void prepareForReuse() override;

    void setEllipsisImage(std::shared_ptr<platform::ui::Image> image);
    double paddingVertical() const { return paddingVertical_; }
    void setPaddingVertical(double padding);
    double paddingHorizontalLeft() const { return paddingLeft_; }
    void setPaddingHorizontalLeft(double padding);
    double paddingHorizontalRight() const { return paddingRight_; }
    void setPaddingHorizontalRight(double padding);
    double paddingImageRight() const { return paddingImageRight_; }
    void setPaddingImageRight(double padding) { paddingImageRight_ = padding; }
    bool isMultiline() const { return isMultiline_; }
    void setIsMultiline(bool multiline);
    platform::ui::Font font() const;
    void setFont(std::optional<platform::ui::Font> font);
    Color cellTextColor() const;
    void setCellTextColor(Color color);
    std::optional<Color> cellHighlightedTextColor() const;
    void setCellHighlightedTextColor(std::optional<Color> color);
    platform::ui::TextAlignment contentAlignment() const;
    void setContentAlignment(platform::ui::TextAlignment alignment);
    double numericValue() const { return numericValue_; }

    std::optional<Color> positiveFlashTextColor, positiveFlashBackgroundColor, negativeFlashTextColor,
        negativeFlashBackgroundColor, neutralFlashTextColor;

    void showText(const std::string& text);
    void showData(const std::shared_ptr<G2GridCellDataModel>& data);
    void showData(const std::shared_ptr<G2GridCellDataModel>& data, bool animated);
    void showText(const std::string& text, Color color, std::optional<double> numberValue, bool animated);
    void showText(const std::string& text, Color color, double numericValue, bool animated);
    static bool dataCellShouldFlashWithColour(const G2GridCellDataModel& data);
    // One flash: the colours at once (fading in), back after 1/3 s plus a random part of up to
    // 0.3 s (fading out). The delay argument does not change the timing.
    void flashBackgroundColor(std::optional<Color> background, std::optional<Color> text, double fadeDelay);

    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void setHighlighted(bool highlighted, bool animated);

    // The size the text needs (wrapped within the cell's width and at most 34 points high when
    // multi-line).
    platform::ui::Size labelRealSize() const;
    std::string accessibilityLabel() const override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::Button>& ellipsisButton() const { return ellipsisButton_; }
    const std::optional<Color>& originalBackgroundColor() const { return originalBackgroundColor_; }
    const std::optional<Color>& originalTextColor() const { return originalTextColor_; }

private:
    void fadeBack();

    double paddingVertical_ = 0;
    double paddingLeft_ = 0;
    double paddingRight_ = 0;
    double paddingImageRight_ = 5.0;
    bool isMultiline_ = false;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    double numericValue_ = 0;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::Button> ellipsisButton_;
    std::optional<Color> originalBackgroundColor_;
    std::optional<Color> originalTextColor_;
};
