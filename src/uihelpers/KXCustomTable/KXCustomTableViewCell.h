#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Image;
class Label;
}  // namespace platform::ui

class KXCustomTableViewDelegate;
class Row;

// One row of a server table shown as a line of labels, one per column position, each taking its
// share of the width (percent, by orientation, from the delegate); colours, alignment and
// fitting follow each data cell's value type. Made with `create`. Main thread only.
class KXCustomTableViewCell : public platform::ui::TableViewCell {
public:
    // With the disclosure indicator, "disclosure_grey.png" is the accessory; an empty data cell
    // shows `blankCellString` unless that is "".
    static std::shared_ptr<KXCustomTableViewCell> create(const platform::ui::Rect& frame, const std::string& reuseIdentifier,
                                                         bool includeDisclosureIndicator = true,
                                                         const std::string& blankCellString = "");
    KXCustomTableViewCell(const platform::ui::Rect& frame, const std::string& reuseIdentifier);

    void setDataWithRow(std::shared_ptr<Row> row);
    const std::shared_ptr<Row>& row() const { return m_row; }
    // The text up to the second separator ('/' or ':'): 09:41:07 → 09:41; none gives none.
    static std::optional<std::string> shortenTimeText(const std::optional<std::string>& text);

    void setSelected(bool selected, bool animated = false) override;
    void setImage(std::shared_ptr<platform::ui::Image> image);
    void setKXFontHeight(int height) { m_height = height; }
    int kxFontHeight() const { return m_height; }
    void layoutSubviews() override;

    std::shared_ptr<KXCustomTableViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXCustomTableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    int leftMargin() const { return m_leftMargin; }
    void setLeftMargin(int margin) { m_leftMargin = margin; }
    int rightMargin() const { return m_rightMargin; }
    void setRightMargin(int margin) { m_rightMargin = margin; }
    bool needsRelayout() const { return m_needsRelayout; }
    void setNeedsRelayout(bool needs) { m_needsRelayout = needs; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& labelFields() const { return m_labelFields; }

private:
    std::shared_ptr<Row> m_row;
    std::vector<std::shared_ptr<platform::ui::Label>> m_labelFields;
    std::weak_ptr<KXCustomTableViewDelegate> m_delegate;
    int m_numPortraitColumns = 0;
    int m_numLandscapeColumns = 0;
    std::atomic<int> m_leftMargin{10};
    std::atomic<int> m_rightMargin{4};
    std::atomic<bool> m_needsRelayout{true};
    int m_height;
    std::string m_blankCellString;
};
