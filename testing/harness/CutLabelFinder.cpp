#include "testing/harness/CutLabelFinder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace testing_support {

namespace {

// Glyph outlines reach a hair past their boxes (antialiasing), and some letters' ink begins
// left of their origin or ends right of their advance ("J", "+" in a bold face): so much is
// not a cut.
constexpr double kCutTolerance = 0.5;
constexpr double kSideBearingShare = 0.1;

std::string cutLabelClassName(const platform::ui::View& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::string cutLabelPoints(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

void cutLabelWalk(const platform::ui::View& view, const std::string& path, std::vector<std::string>& out) {
    if (view.isHidden() || view.alpha() <= 0.01) return;
    const std::string here = path.empty() ? cutLabelClassName(view) : path + " > " + cutLabelClassName(view);
    if (const auto* label = dynamic_cast<const platform::ui::Label*>(&view); label && !label->text().empty()) {
        const platform::ui::Rect bounds = label->bounds();
        const platform::ui::Rect ink = label->textInkRect();
        if (!bounds.isEmpty() && !ink.isEmpty()) {
            std::vector<std::string> sides;
            const auto side = [&](const char* name, double past, double tolerance) {
                if (past > tolerance) sides.push_back(cutLabelPoints(past) + " pt past its " + name);
            };
            const double bearing = std::max(kCutTolerance, kSideBearingShare * label->actualFontSize());
            side("left", bounds.minX() - ink.minX(), bearing);
            side("right", ink.maxX() - bounds.maxX(), bearing);
            side("top", bounds.minY() - ink.minY(), kCutTolerance);
            side("bottom", ink.maxY() - bounds.maxY(), kCutTolerance);
            if (!sides.empty()) {
                std::ostringstream line;
                line << '"' << label->text() << "\" (" << here << ", " << cutLabelPoints(bounds.width()) << " x "
                     << cutLabelPoints(bounds.height()) << ", font " << cutLabelPoints(label->font().size) << "): text reaches ";
                for (std::size_t i = 0; i < sides.size(); ++i) line << (i ? ", " : "") << sides[i];
                out.push_back(line.str());
            }
        }
    }
    for (const auto& subview : view.subviews())
        if (subview) cutLabelWalk(*subview, here, out);
}

}  // namespace

std::vector<std::string> CutLabelFinder::find(const platform::ui::View& root) {
    std::vector<std::string> out;
    cutLabelWalk(root, {}, out);
    return out;
}

std::vector<std::string> CutLabelFinder::findInVisibleWindows() {
    std::vector<std::string> out;
    for (const auto& window : platform::ui::Window::visibleWindows()) {
        auto found = find(*window);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

void CutLabelFinder::check(const std::vector<std::string>& findings, const std::string& picture) {
    if (findings.empty()) return;
    std::string message = "labels cut in \"" + picture + "\":";
    for (const auto& finding : findings) message += "\n  " + finding;
    const char* mode = std::getenv("KXA_CUT_LABELS");
    if (mode && std::strcmp(mode, "report") == 0) {
        std::fprintf(stderr, "CUT-LABELS %s\n", message.c_str());
        return;
    }
    throw std::runtime_error(message);
}

}  // namespace testing_support
