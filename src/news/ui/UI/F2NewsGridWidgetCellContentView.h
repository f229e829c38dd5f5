#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

// One headline of a grid cell (and of the quote screen's headline cell): the headline in up to
// `numberOfLines` lines, and under it the info line "wire  date  age" with the exclusive badge in
// front for the service's own exclusives. Read stories are grey, best stories white on a lighter
// ground; a highlight turns everything black. A new title shows at the next `update`. Main thread.
class F2NewsGridWidgetCellContentView : public platform::ui::View, public platform::ui::Highlightable {
public:
    static constexpr double kBadgeGap = 6.0;

    static std::shared_ptr<F2NewsGridWidgetCellContentView> create(const platform::ui::Rect& frame);
    explicit F2NewsGridWidgetCellContentView(const platform::ui::Rect& frame);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    void update();
    void setTitle(const std::optional<std::string>& title, const platform::ui::Color& color);
    // Nothing changes without a wire.
    void setInfoWithWire(const std::optional<std::string>& wire, platform::Date date);
    void setRead(bool read);
    void setBest(bool best);
    void setLastBest(bool lastBest);
    void setKestrolanNewsExclusive(bool exclusive);
    void setNumberOfLines(std::uint32_t lines);

    platform::ui::Color titleColor() const;
    platform::ui::Color cellBackgroundColor() const;
    bool isHighlighted() const override { return m_highlighted; }
    void setHighlighted(bool highlighted) override { setHighlighted(highlighted, false); }
    void setHighlighted(bool highlighted, bool animated);
    void prepareForReuse();
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return m_infoLabel; }
    const std::shared_ptr<platform::ui::ImageView>& badgeView() const { return m_badgeView; }
    bool isRead() const { return m_read; }
    bool isBest() const { return m_isBest; }
    bool isLastBest() const { return m_isLastBest; }
    bool isExclusive() const { return m_exclusive; }

private:
    void build();

    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<platform::ui::Label> m_infoLabel;
    std::optional<platform::ui::AttributedString> m_infoString;
    std::shared_ptr<platform::ui::ImageView> m_badgeView;
    std::string m_title;
    platform::ui::Color m_titleColor;
    bool m_read = false;
    bool m_isBest = false;
    bool m_isLastBest = false;
    bool m_exclusive = false;
    bool m_highlighted = false;
    std::uint32_t m_numberOfLines = 0;
};
