#pragma once

// Sizes in points that the grid, its cells, its headers and its data sources share.
inline constexpr float kF2GridTunableColumnMinSize = 10.0f;
inline constexpr float kF2GridTunableFirstGroupDataRowHeght = 20.0f;
inline constexpr float kF2GridTunableDataRowHeght = 34.0f;
inline constexpr float kF2GridTunableHeaderRowHeght = 34.0f;
inline constexpr float kF2GridTunableSectionHeaderHeight = 32.0f;
inline constexpr float kF2GridTunableMultiLineCellMaxRawWidth = 300.0f;
inline constexpr float kF2GridTunableRowNestingIndentNormal = 15.0f;
inline constexpr float kF2GridTunableHiLoLineWidth = 100.0f;

// The metrics of a layout: tablets use the normal mode, phones the dense one.
using F2GridMode = int;
inline constexpr F2GridMode F2GridModeNormal = 0;
inline constexpr F2GridMode F2GridModeDense = 1;
