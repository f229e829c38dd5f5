#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextLayout.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/F2Label.h"

class F2NewsArticleListArticleInfo;
class F2NewsStory;
class F2NewsStoryHeaderProtocol;
namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

// The tablet's large first row: the headline in a large face, the wire and relative time with the
// badge, up to five lines of the story's own text in amber, and the story's picture at the left.
// The headline part is filled at once; text and picture as they arrive (each arrival reloads the
// table, which measures the row again with `cellHeightForWidth`).
class F2NewsLargeStorySummaryCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2NewsLargeStorySummaryCell";
    static constexpr std::size_t kBodyCharacters = 500;
    static constexpr double kMaxBodyHeight = 70;
    // Between the author line (or the picture) and the text, and below the text.
    static constexpr double kBodyGap = 7;
    static constexpr double kBodyBottomMargin = 10;
    // The text's paragraphs: justified, 2 points between lines.
    static constexpr double kBodyLineSpacing = 2;

    static std::shared_ptr<F2NewsLargeStorySummaryCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    void updateCell(const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo);
    void updateBody(const std::shared_ptr<F2NewsStory>& story);
    void updateImage(const std::shared_ptr<platform::ui::Image>& image);
    // The attributes of the story's text: the font (the paragraph style is kBodyLineSpacing and
    // justified alignment).
    static platform::ui::TextAttributes bodyAttributesWithFont(const std::optional<platform::ui::Font>& font);
    static double cellHeightForWidth(double width, const F2NewsStoryHeaderProtocol* header,
                                     const std::shared_ptr<F2NewsStory>& story, const std::shared_ptr<platform::ui::Image>& image);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& authorLabel() const { return m_authorLabel; }
    const std::shared_ptr<F2Label>& bodyLabel() const { return m_bodyLabel; }
    const std::shared_ptr<platform::ui::ImageView>& badgeView() const { return m_badgeView; }
    const std::shared_ptr<platform::ui::ImageView>& storyImageView() const { return m_imageView; }
    bool showsBadge() const { return m_badge; }

    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::Label> m_titleLabel, m_authorLabel;
    std::shared_ptr<F2Label> m_bodyLabel;
    std::shared_ptr<platform::ui::ImageView> m_badgeView, m_imageView;
    bool m_badge = false;
};
