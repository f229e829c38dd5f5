#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The pad portfolio's title: its name, then "vs <benchmark>" and the exceptions count in red, on
// one baseline, the block centred 50 points left of the middle.
class F2PRTTitleView : public platform::ui::View {
public:
    static constexpr double kGap = 7;

    static std::shared_ptr<F2PRTTitleView> titleViewWithTitle(const std::string& title, const std::optional<std::string>& benchmark,
                                                              const std::optional<std::string>& exceptions);
    F2PRTTitleView(const std::string& title, const std::optional<std::string>& benchmark, const std::optional<std::string>& exceptions);

    void layoutSubviews() override;
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_title; }
    const std::shared_ptr<platform::ui::Label>& benchmarkLabel() const { return m_benchmark; }
    const std::shared_ptr<platform::ui::Label>& exceptionsLabel() const { return m_exceptions; }

private:
    std::shared_ptr<platform::ui::Label> m_title, m_benchmark, m_exceptions;
};
