#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"

namespace platform::ui {
class Label;
}

// One cell of the rating history's panel: an amber caption on the left, its value on the right.
class CollectionViewElement : public platform::ui::CollectionViewCell {
public:
    static std::shared_ptr<CollectionViewElement> initWithFrame(const platform::ui::Rect& frame);
    explicit CollectionViewElement(const platform::ui::Rect& frame);

    // The margin and the font of the panel for the device.
    static double margin();
    static platform::ui::Font panelFont();
    // What a cell needs for the two texts on one line each (none measures 0 × 0).
    static platform::ui::Size sizeForDescriptionText(const std::optional<std::string>& description,
                                                     const std::optional<std::string>& value);

    std::string descriptionText() const;
    void setDescriptionText(const std::string& text);
    std::string valueText() const;
    void setValueText(const std::string& text);
    void layoutSubviews() override;

private:
    void setup();

    std::shared_ptr<platform::ui::Label> m_descriptionLabel;
    std::shared_ptr<platform::ui::Label> m_valueLabel;
};
