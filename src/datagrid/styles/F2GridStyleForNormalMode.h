#pragma once

#include "src/datagrid/styles/F2GridStyleBase.h"

// Fonts and metrics of the tablet grid (F2GridModeNormal). The dense style derives from it and
// changes only what differs on the phone.
class F2GridStyleForNormalMode : public F2GridStyleBase {
public:
    std::optional<Font> fontGeneralCell() const override;
    // Systems before 7 draw the first column in the B-Bold face.
    std::optional<Font> fontFirstColumnCell() const override;
    std::optional<Font> fontFirstColumnTopGroupCell() const override;
    std::optional<Font> fontHeader() const override;
    std::optional<Font> fontSectionHeader() const override;
    // Header type 12 → header font; security type 3 → first-column fonts; multi-line → 11-point
    // face; top-group row → section font; else the general font (first rule that applies).
    std::optional<Font> fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const override;
    std::optional<Color> colorTopGroupRow() const override;
    double widthColumnPadding() const override;
    double widthMaxForDataColumn() const override;
    double widthMaxForSecurityColumn() const override;
    double widthOfIndentForDepth(unsigned depth) const override;
    double heightForGeneralRow() const override;
};
