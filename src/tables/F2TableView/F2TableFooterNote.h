#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Label;
class View;
}
class F2TableView;

// The note of section and table footers: its label, its place and its background.
namespace f2tables {
std::shared_ptr<platform::ui::Label> makeFooterNoteLabel(const platform::ui::Rect& bounds);
void layoutFooterNote(platform::ui::View& footer, platform::ui::Label& label, const std::shared_ptr<F2TableView>& table);
void colourFooterNote(platform::ui::Label* label, const std::optional<platform::ui::Color>& color);
}  // namespace f2tables
