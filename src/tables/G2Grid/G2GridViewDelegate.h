#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"

class G2GridView;
class G2GridViewIndexPath;

// What a grid view asks and tells about whole rows (row paths) and cells (grid index paths).
// Every member is optional: questions answer std::nullopt when not implemented, and the grid
// view then uses its defaults (no highlight, no selection, deselection allowed, no menu, no
// section headers, nothing sticky).
class G2GridViewDelegate {
public:
    using IndexPath = platform::ui::IndexPath;
    virtual ~G2GridViewDelegate() = default;

    virtual std::optional<bool> shouldHighlightRow(G2GridView&, const IndexPath&, std::uint32_t) { return std::nullopt; }
    virtual void didHighlightRow(G2GridView&, const IndexPath&, std::uint32_t) {}
    virtual void didUnhighlightRow(G2GridView&, const IndexPath&, std::uint32_t) {}
    virtual std::optional<bool> shouldSelectRow(G2GridView&, const IndexPath&, std::uint32_t) { return std::nullopt; }
    virtual void didSelectRow(G2GridView&, const IndexPath&, std::uint32_t) {}
    virtual std::optional<bool> shouldDeselectRow(G2GridView&, const IndexPath&, std::uint32_t) { return std::nullopt; }
    virtual void didDeselectRow(G2GridView&, const IndexPath&, std::uint32_t) {}
    virtual void accessoryViewTappedForItemWithIndexPath(G2GridView&, const G2GridViewIndexPath&) {}
    virtual std::optional<bool> shouldShowMenuForItemAtIndexPath(G2GridView&, const G2GridViewIndexPath&) { return std::nullopt; }
    virtual std::optional<bool> canPerformAction(G2GridView&, const std::string&, const G2GridViewIndexPath&) {
        return std::nullopt;
    }
    virtual void performAction(G2GridView&, const std::string&, const G2GridViewIndexPath&) {}
    virtual std::optional<bool> displaySectionHeadersForGridView(G2GridView&) { return std::nullopt; }
    virtual std::optional<std::uint32_t> numberOfStickyColumnsForGridView(G2GridView&) { return std::nullopt; }
    virtual std::optional<bool> sectionHeadersStickyForGridView(G2GridView&) { return std::nullopt; }
    virtual std::optional<bool> columnHeadersStickyForGridView(G2GridView&) { return std::nullopt; }
};
