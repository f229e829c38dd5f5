#pragma once

#include "src/datagrid/styles/F2GridStyleBase.h"

// Fonts and metrics of the tablet grid (F2GridModeNormal).
class F2GridStyleForNormalMode : public F2GridStyleBase {
public:
    std::optional<Font> fontGeneralCell() const override;
    // Systems before 7 draw the first column in the B-Bold face.
    std::optional<Font> fontFirstColumnCell() const override;
    std::optional<Font> fontFirstColumnTopGroupCell() const override;
    std::optional<Font> fontHeader() const override;
    std::optional<Font> fontSectionHeader() const override;
    // The rules both modes share (F2GridStyleBase), with this style's fonts.
    std::optional<Font> fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const override;
    std::optional<Color> colorTopGroupRow() const override;
    double widthColumnPadding() const override;
    double widthMaxForDataColumn() const override;
    double widthMaxForSecurityColumn() const override;
    double widthOfIndentForDepth(unsigned depth) const override;
    double heightForGeneralRow() const override;
};
