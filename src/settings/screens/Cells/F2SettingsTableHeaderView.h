#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// A grouped settings table's section header: one label over the section, laid out by the layout
// "F2SettingsTableHeaderView" of the framework bundle (its root view, with the outlet
// "textLabel"). The screen that uses it gives the label its face, colour and text.
class F2SettingsTableHeaderView : public platform::ui::View {
public:
    static constexpr const char* kLayoutName = "F2SettingsTableHeaderView";

    // The header as the layout makes it; null when the framework bundle or its layout is missing.
    static std::shared_ptr<F2SettingsTableHeaderView> headerView();
    explicit F2SettingsTableHeaderView(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return m_textLabel; }

private:
    std::shared_ptr<platform::ui::Label> m_textLabel;
};
