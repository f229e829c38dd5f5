#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

class F2TableView;
namespace platform::ui {
class Button;
class Label;
class ScrollView;
class TextField;
class View;
}  // namespace platform::ui

// What the recipient fields of mail and chat share: tokens laid out in rows after a caption, the
// typing area after them (a row of its own when too little is left), the suggestion table, the
// scroll of the enclosing scroll view to the field, and a copy without the field's marker.
class F2TokenFieldRows {
public:
    static constexpr double kGap = 7;
    static constexpr double kRowPitch = 25;
    static constexpr double kMinimumHeight = 44;
    static constexpr double kAddButtonSize = 38;
    static constexpr double kMinimumTypingWidth = 70;

    F2TokenFieldRows() = delete;
    // Places caption, add button, tokens and typing area in `field`; answers the field's height.
    // Each token takes the width it fits in (`sizeThatFits`), at most a whole row.
    // Without a caption the first row starts at the left edge when `captionOptional`, else after
    // the empty caption's gap.
    static double layout(const platform::ui::View& field, platform::ui::Label& caption, platform::ui::Button& addButton,
                         const std::vector<platform::ui::View*>& tokens, platform::ui::TextField& typing, bool captionOptional);
    // The suggestion table: plain, white indicators, rows of 60, exclusive touch, 320 by 450.
    static std::shared_ptr<F2TableView> makeSuggestionTable();
    // Scrolls `parent` so that `rect` (in the parent) starts 5 points below its top, over 0.2 s.
    static void scrollParentTo(const std::shared_ptr<platform::ui::ScrollView>& parent, platform::ui::Point target);
    static std::string withoutMarker(std::string text, const std::string& marker);
};
