#pragma once

#include <memory>

#include "platform/ui/CollectionReusableView.h"

// The one-point divider between neighbouring cells of a panel line (decoration kind "v").
class SimpleDividerDecorator : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kKind = "v";
    static std::shared_ptr<SimpleDividerDecorator> initWithFrame(const platform::ui::Rect& frame);
    explicit SimpleDividerDecorator(const platform::ui::Rect& frame);
};
