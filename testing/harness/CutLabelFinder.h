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
// `ScreenHarness::savePng` runs it over what it draws and throws when it finds any, unless the
// environment's KXA_CUT_LABELS is "report" (the findings then go to standard error only).
class CutLabelFinder {
public:
    static std::vector<std::string> find(const platform::ui::View& root);
    static std::vector<std::string> findInVisibleWindows();
    // Throws std::runtime_error listing the findings of `picture` (or prints them, see above).
    static void check(const std::vector<std::string>& findings, const std::string& picture);
};

}  // namespace testing_support
