#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class View;
class Window;
}  // namespace platform::ui

namespace testing_support {

// Labels whose text a person sees cut: a shown label (neither it nor an ancestor hidden or
// transparent) whose glyphs, as the label draws them, reach past its own bounds by more than
// half a point (a clipped line wider than its frame, descenders below a frame shorter than the
// line). A truncating label that fits its text with "…" is not cut. Each finding is one line
// naming the text, the label's class path and how far the text reaches out.
//
// With `Rules::layout` it also finds labels laid out so that their text cannot mean anything:
//  - cramped: a frame narrower than the first three characters of its text (or all of a shorter
//    text), so that it shows "…" or less;
//  - over a neighbour: its text drawn across another shown label's text, or under a later
//    sibling (of it or of one of its ancestors up to the root) that paints a background, or
//    running into a sibling label's text on the same line with less room than a space between;
//  - outside: its text drawn past an edge of its superview (a scroll view's content excepted);
//  - flush: its text within two points of the left or right side of its cell (table or
//    collection view cell), or of the screen when it is in no cell, so that a person cannot
//    tell whether it runs on past the side; text a clipping view cuts is left to that view;
// and controls that draw text of their own (text fields, search fields, segmented controls)
// laid out wider than a view around them (a scroll view: its content's width), or with a
// segment too narrow for three characters of its title.
//
// `ScreenHarness::savePng` runs it over what it draws and throws when it finds any, unless the
// environment's KXA_CUT_LABELS is "report" (the findings then go to standard error only). The
// layout rules run there for a harness that asks for them (`ScreenHarness::checkLabelLayout`),
// or everywhere when KXA_LABEL_LAYOUT is "all".
class CutLabelFinder {
public:
    struct Rules {
        bool layout = false;
        static Rules withLayout() { return Rules{true}; }
    };
    static std::vector<std::string> find(const platform::ui::View& root) { return find(root, Rules{}); }
    static std::vector<std::string> find(const platform::ui::View& root, Rules rules);
    static std::vector<std::string> findInVisibleWindows() { return findInVisibleWindows(Rules{}); }
    static std::vector<std::string> findInVisibleWindows(Rules rules);
    // Throws std::runtime_error listing the findings of `picture` (or prints them, see above).
    static void check(const std::vector<std::string>& findings, const std::string& picture);
};

}  // namespace testing_support
