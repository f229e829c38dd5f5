#pragma once

#include "src/datagrid/styles/F2GridStyleForNormalMode.h"

// Fonts and metrics of the phone grid (F2GridModeDense): smaller header fonts, narrower caps.
class F2GridStyleForDenseMode : public F2GridStyleForNormalMode {
public:
    std::optional<Font> fontHeader() const override;
    std::optional<Font> fontSectionHeader() const override;
    double widthMaxForDataColumn() const override;
    double widthMaxForSecurityColumn() const override;
};
