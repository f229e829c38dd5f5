/*
 * Declares a header bar whose title and subtitle labels are filled through setters and positioned
 * during layout.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The small title bar above each strip of tiles.
class F2MarketDataWidgetGridHeader : public platform::ui::View {
public:
    static std::shared_ptr<F2MarketDataWidgetGridHeader> create(const platform::ui::Rect& frame);
    // Public so that make_shared can reach it, but it leaves both labels null; instances come from
    // `create`, which also runs build.
    explicit F2MarketDataWidgetGridHeader(const platform::ui::Rect& frame);

    std::string title() const;
    void setTitle(std::optional<std::string> title);
    std::string subtitle() const;
    void setSubtitle(std::optional<std::string> subtitle);
    void setTitle(std::optional<std::string> title, std::optional<std::string> subtitle);
    void layoutSubviews() override;
    std::string accessibilityLabel() const override;

private:
    void build();
    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<platform::ui::Label> m_subtitleLabel;
};
