#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// A grouped settings table's footer: one label, with as much room around it as its origin gives.
class F2SettingsTableSectionFooterView : public platform::ui::View {
public:
    static std::shared_ptr<F2SettingsTableSectionFooterView> create(const platform::ui::Rect& frame = {});
    explicit F2SettingsTableSectionFooterView(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    void setLabel(std::shared_ptr<platform::ui::Label> label);

    // The label's fitting size widened by twice its x origin and heightened by twice its y origin;
    // zero without a label.
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;

private:
    std::shared_ptr<platform::ui::Label> label_;
};
