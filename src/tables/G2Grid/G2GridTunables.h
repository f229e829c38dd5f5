#pragma once

// Sizes the grid is tuned with, in points.
inline constexpr double kG2GridTunableRowNestingIndentNormal = 15.0;   // first-column indent per nesting level
inline constexpr double kG2GridTunableDataRowHeight = 34.0;            // tallest wrapped text of a data cell
inline constexpr double kG2GridTunableHeaderRowHeight = 34.0;          // box header texts are measured in
inline constexpr double kG2GridTunableMultiLineCellMaxRawWidth = 300.0; // widest multi-line column before padding
