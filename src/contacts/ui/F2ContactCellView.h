#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
class LayoutFile;
class TableView;
}  // namespace platform::ui

// The one cell that shows a person wherever people are listed: photo, presence dot and up to four
// lines (name, second line, badge or in/out line, out-of-office reason). Remembers the ids of the
// person shown so late photos and presence can be matched to it. Views from the layout file
// "F2ContactCellView".
class F2ContactCellView : public F2TableViewCell {
public:
    static constexpr int F2ContactCellViewHeight = 60;
    static constexpr const char* kReuseIdentifier = "ContactCellView";

    static std::shared_ptr<F2ContactCellView> createContactCell();
    static std::shared_ptr<F2ContactCellView> reuseOrCreateContactCell(platform::ui::TableView& tableView);
    using F2TableViewCell::F2TableViewCell;

    void prepareForReuse() override;

    void setTitle(const std::string& text);
    void setEmailTitle(const std::string& text);
    void setSubtitle(const std::string& text);
    void setSubSubtitle(const std::string& text);
    void setOutCode(const std::string& code);
    void setStatus(int presence);
    void setImage(std::shared_ptr<platform::ui::Image> image);
    void setSearchCell(bool searchCell);

    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    bool searchCell() const { return m_searchCell; }
    bool usedInWidget() const { return m_usedInWidget; }
    // In a home widget the content fills the row, which the widget's strip may turn.
    void setUsedInWidget(bool used);
    void layoutSubviews() override;
    // A selected or touched row shows the table's selection colour through the (otherwise black)
    // content; the pad's list keeps the row of the card on show marked so.
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    std::int32_t nameId = 0, uuid = 0, photoId = 0, peopleId = 0;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& subtitleLabel() const { return m_subtitleLabel; }
    const std::shared_ptr<platform::ui::Label>& subSubtitleLabel() const { return m_subSubtitleLabel; }
    const std::shared_ptr<platform::ui::Label>& subSubSubtitleLabel() const { return m_subSubSubtitleLabel; }
    const std::shared_ptr<platform::ui::ImageView>& contactImageView() const { return m_contactImageView; }
    const std::shared_ptr<platform::ui::ImageView>& statusDotImageView() const { return m_statusDotImageView; }

protected:
    // Binds the outlets of a loaded layout; subclasses with their own layout call it too.
    static void bindLayout(F2ContactCellView& cell, const platform::ui::LayoutFile& layout);

private:
    void updateContentBackground();
    std::shared_ptr<platform::ui::Label> m_titleLabel, m_subtitleLabel, m_subSubtitleLabel, m_subSubSubtitleLabel;
    std::shared_ptr<platform::ui::ImageView> m_contactImageView, m_statusDotImageView;
    std::shared_ptr<platform::ui::Image> m_defaultImage;
    int m_style = 1;
    bool m_searchCell = false;
    bool m_usedInWidget = false;
};
