#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/View.h"

namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

// One report of a research grid: the title on the first line (stopping short of the document
// icon), and on the bottom line the day ("Today" or M/dd/yyyy) and time, "Source: <broker>",
// "Rating: <rating>" ("---" when none) and, at the right end, the document icon when the report
// has a document. Read reports are grey, best ones white on a lighter ground; a highlight turns
// everything black. Main thread.
class F2ResearchGridWidgetCellContentView : public platform::ui::View, public platform::ui::Highlightable {
public:
    static constexpr const char* kDocumentIconName = "evt_list_press_rel.png";
    static constexpr double kWideLayoutWidth = 627;

    static std::shared_ptr<F2ResearchGridWidgetCellContentView> create(const platform::ui::Rect& frame);
    explicit F2ResearchGridWidgetCellContentView(const platform::ui::Rect& frame);
    ~F2ResearchGridWidgetCellContentView() override;

    // Kept for the next `update`.
    void setTitle(std::string title) { m_title = std::move(title); }
    void setTitle(const std::optional<std::string>& title, const platform::ui::Color& color);
    void update();
    void setSource(const std::string& source);
    void setRating(const std::string& rating);
    void setDate(platform::Date date);
    void setRead(bool read);
    void setBest(bool best);
    void setLastBest(bool lastBest);
    void setHasDocument(bool hasDocument);
    bool isHighlighted() const override { return m_highlighted; }
    void setHighlighted(bool highlighted) override { setHighlighted(highlighted, false); }
    void setHighlighted(bool highlighted, bool animated);

    platform::ui::Color titleColor() const;
    platform::ui::Color cellBackgroundColor() const;
    const std::string& title() const { return m_title; }
    const std::string& source() const { return m_source; }
    const std::string& rating() const { return m_rating; }
    void prepareForReuse();
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& sourceLabel() const { return m_sourceLabel; }
    const std::shared_ptr<platform::ui::Label>& ratingLabel() const { return m_ratingLabel; }
    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return m_infoLabel; }
    const std::shared_ptr<platform::ui::ImageView>& documentIcon() const { return m_documentIcon; }

private:
    void build();
    // "<prefix> <value>" in its normal and highlighted forms.
    void makeLabelTexts(const std::string& prefix, const std::string& value, bool source);

    std::shared_ptr<platform::ui::Label> m_titleLabel, m_sourceLabel, m_ratingLabel, m_infoLabel;
    std::shared_ptr<platform::ui::ImageView> m_documentIcon;
    std::shared_ptr<platform::text::DateFormatter> m_dateFormatterDate, m_dateFormatterTime;
    std::string m_title;
    std::string m_source;
    bool m_hasSource = false;
    platform::ui::AttributedString m_sourceLabelText, m_sourceLabelTextHighlighted;
    std::string m_rating;
    bool m_hasRating = false;
    platform::ui::AttributedString m_ratingLabelText, m_ratingLabelTextHighlighted;
    platform::ui::Color m_titleColor;
    bool m_read = false;
    bool m_isBest = false;
    bool m_isLastBest = false;
    bool m_highlighted = false;
};
