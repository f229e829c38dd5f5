#pragma once

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"

class NewsArticleSummary;

// A one-line headline row of the older news screens: the summary's title in white bold text
// across the whole cell. It never shows a selection.
class NewsHeadlineSmallCell : public platform::ui::TableViewCell {
public:
    // The platform's small system font size.
    static constexpr double kSmallSystemFontSize = 12.0;

    static std::shared_ptr<NewsHeadlineSmallCell> initCellWithFrame(const platform::ui::Rect& frame,
                                                                    const std::string& reuseIdentifier);
    explicit NewsHeadlineSmallCell(const std::string& reuseIdentifier);

    // White text on clear, no font shrinking; frame (x, y − ascender when measured from the
    // baseline, width, ascender − descender + 2).
    static std::shared_ptr<platform::ui::Label> makeTextLabel(int x, int yOffset, int width, const platform::ui::Font& font,
                                                              platform::ui::TextAlignment alignment, bool measureFromBaseLine);

    const std::shared_ptr<NewsArticleSummary>& summary() const { return m_summary; }
    void setSummary(std::shared_ptr<NewsArticleSummary> summary);
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }

    void layoutSubviews() override;
    void setSelected(bool selected, bool animated = false) override;

private:
    std::shared_ptr<NewsArticleSummary> m_summary;
    std::shared_ptr<platform::ui::Label> m_titleLabel;
};
