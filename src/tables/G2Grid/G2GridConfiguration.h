#pragma once

#include <cstdint>
#include <memory>

// How a grid shows its data: section headers, pinned leading columns, pinned section headers and
// pinned column-header rows. All off after creation.
class G2GridConfiguration {
public:
    static std::shared_ptr<G2GridConfiguration> create() { return std::make_shared<G2GridConfiguration>(); }

    bool displaySectionHeaders() const { return displaySectionHeaders_; }
    void setDisplaySectionHeaders(bool display) { displaySectionHeaders_ = display; }
    std::uint32_t numberOfStickyColumns() const { return numberOfStickyColumns_; }
    void setNumberOfStickyColumns(std::uint32_t count) { numberOfStickyColumns_ = count; }
    bool stickySectionHeaders() const { return stickySectionHeaders_; }
    void setStickySectionHeaders(bool sticky) { stickySectionHeaders_ = sticky; }
    bool stickyColumnHeaders() const { return stickyColumnHeaders_; }
    void setStickyColumnHeaders(bool sticky) { stickyColumnHeaders_ = sticky; }

private:
    bool displaySectionHeaders_ = false;
    std::uint32_t numberOfStickyColumns_ = 0;
    bool stickySectionHeaders_ = false;
    bool stickyColumnHeaders_ = false;
};
