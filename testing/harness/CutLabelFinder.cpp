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

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace testing_support {

namespace {

// Glyph outlines reach a hair past their boxes (antialiasing), and some letters' ink begins
// left of their origin or ends right of their advance ("J", "+" in a bold face): so much is
// not a cut.
constexpr double kCutTolerance = 0.5;
constexpr double kSideBearingShare = 0.1;
// How many levels of a label's ancestors count as its neighbourhood for views drawn over it.
constexpr std::size_t kNeighbourLevels = 3;
// Text nearer than this to the side of its cell or of the screen reads as running on past it:
// a person cannot tell whether characters were cut away.
constexpr double kEdgeMargin = 2;
// Two labels side by side need about a space between their texts; less than this share of the
// font's size (a space is about a third of it) reads as one run of text.
constexpr double kNeighbourGapShare = 0.2;
// A segment draws its title this far inside each of its sides.
constexpr double kSegmentTitleInset = 4;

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

// A shown label, where its text is drawn in the root's coordinates (cut by the ancestors that
// clip), and the chain of views from the root down to it.
struct ShownLabel {
    const platform::ui::Label* label = nullptr;
    std::string path;
    platform::ui::Rect ink;      // in the root's coordinates
    platform::ui::Rect visible;  // `ink` cut by clipping ancestors
    std::vector<const platform::ui::View*> chain;
    bool boxInSight = true;  // its superview not cut by clipping ancestors (not scrolled partly out)
};

// A shown control that draws text of its own (a text field, a segmented control), with the chain
// of views from the root down to it.
struct ShownControl {
    const platform::ui::View* control = nullptr;
    std::string path;
    std::vector<const platform::ui::View*> chain;
};

struct ShownViews {
    std::vector<ShownLabel> labels;
    std::vector<ShownControl> controls;
};

std::string cutLabelDescribe(const platform::ui::Label& label, const std::string& path) {
    const platform::ui::Rect bounds = label.bounds();
    return '"' + label.text() + "\" (" + path + ", " + cutLabelPoints(bounds.width()) + " x " + cutLabelPoints(bounds.height()) +
           ", font " + cutLabelPoints(label.font().size) + ")";
}

// The first `count` characters (code points) of UTF-8 `text`.
std::string cutLabelPrefix(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

// How wide the label's first three characters are in the face it draws with.
double cutLabelThreeCharacters(const platform::ui::Label& label) {
    platform::ui::Font font = label.font();
    font.size = label.actualFontSize();
    auto probe = platform::ui::Label::create(cutLabelPrefix(label.text(), 3), font);
    return probe->intrinsicContentSize().width;
}

bool cutLabelPaints(const platform::ui::View& view) {
    const auto colour = view.backgroundColor();
    return colour && colour->alpha * view.alpha() > 0.01;
}

void cutLabelWalk(const platform::ui::View& view, const std::string& path, std::vector<std::string>& out,
                  std::vector<const platform::ui::View*>& chain, ShownViews* shown,
                  const platform::ui::View& root, platform::ui::Rect clip) {
    if (view.isHidden() || view.alpha() <= 0.01) return;
    chain.push_back(&view);
    if (view.clipsToBounds()) clip = clip.intersection(view.convertRect(view.bounds(), &root));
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
        if (shown && !bounds.isEmpty()) {
            const platform::ui::Rect inRoot = label->convertRect(ink.isEmpty() ? bounds : ink, &root);
            bool boxInSight = true;
            if (const auto superview = label->superview(); superview && &view != &root) {
                const platform::ui::Rect box = superview->convertRect(superview->bounds(), &root);
                const platform::ui::Rect seen = box.intersection(clip);
                boxInSight = box.width() - seen.width() <= kCutTolerance && box.height() - seen.height() <= kCutTolerance;
            }
            shown->labels.push_back({label, here, inRoot, inRoot.intersection(clip), chain, boxInSight});
        }
    }
    if (shown && (dynamic_cast<const platform::ui::TextField*>(&view) || dynamic_cast<const platform::ui::SegmentedControl*>(&view)) &&
        !view.convertRect(view.bounds(), &root).intersection(clip).isEmpty())
        shown->controls.push_back({&view, here, chain});
    for (const auto& subview : view.subviews())
        if (subview) cutLabelWalk(*subview, here, out, chain, shown, root, clip);
    chain.pop_back();
}

bool cutLabelOverlaps(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    const platform::ui::Rect both = a.intersection(b);
    return both.width() > 2 * kCutTolerance && both.height() > 2 * kCutTolerance;
}

bool cutLabelCovers(const platform::ui::Rect& outer, const platform::ui::Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX() &&
           outer.maxY() >= inner.maxY();
}

bool cutLabelIsCell(const platform::ui::View& view) {
    return dynamic_cast<const platform::ui::TableViewCell*>(&view) || dynamic_cast<const platform::ui::CollectionViewCell*>(&view);
}

// Whose sides a label's text keeps off: its nearest cell, else the root when the root is a window
// (the screen) or a cell; none when the picture is of some other view (a panel drawn alone has
// whatever margin its place on the screen gives it).
const platform::ui::View* cutLabelEdgeView(const platform::ui::View& root, const std::vector<const platform::ui::View*>& chain) {
    for (std::size_t k = chain.size() - 1; k-- > 0;)
        if (cutLabelIsCell(*chain[k])) return chain[k];
    if (chain.size() > 1 && (dynamic_cast<const platform::ui::Window*>(&root) || cutLabelIsCell(root))) return &root;
    return nullptr;
}

// Controls that draw text of their own must fit inside every view around them up to the nearest
// scroll view, which they must fit by its content's width (it moves them up and down and from
// side to side), and a segment must hold three characters of its title.
void cutLabelControls(const std::vector<ShownControl>& controls, std::vector<std::string>& out) {
    for (const ShownControl& item : controls) {
        const platform::ui::View& control = *item.control;
        const platform::ui::Rect frame = control.bounds();
        std::vector<std::string> faults;
        for (std::size_t k = item.chain.size() - 1; k-- > 0;) {
            const platform::ui::View& around = *item.chain[k];
            const platform::ui::Rect inside = control.convertRect(frame, &around);
            platform::ui::Rect room = around.bounds();
            const auto* scroll = dynamic_cast<const platform::ui::ScrollView*>(&around);
            if (scroll) {
                const double left = std::min(0.0, room.minX());
                const double right = std::max(scroll->contentSize().width, room.maxX());
                room = {left, inside.minY(), right - left, inside.height()};
            }
            if (room.isEmpty()) continue;
            std::vector<std::string> sides;
            const auto side = [&](const char* which, double past) {
                if (past > kCutTolerance) sides.push_back(cutLabelPoints(past) + " pt past the " + which);
            };
            side("left", room.minX() - inside.minX());
            side("right", inside.maxX() - room.maxX());
            side("top", room.minY() - inside.minY());
            side("bottom", inside.maxY() - room.maxY());
            if (sides.empty()) {
                if (scroll) break;  // what it moves past the views further out is scrolled away
                continue;
            }
            std::string text = "reaches";
            for (std::size_t s = 0; s < sides.size(); ++s) text += (s ? ", " : " ") + sides[s];
            faults.push_back(text + " of a " + cutLabelClassName(around) + " " + cutLabelPoints(room.width()) + " pt wide");
            break;
        }
        if (const auto* segments = dynamic_cast<const platform::ui::SegmentedControl*>(&control)) {
            for (std::size_t s = 0; s < segments->numberOfSegments(); ++s) {
                const auto title = segments->titleForSegment(s);
                if (!title || title->empty()) continue;
                const double room = segments->segmentRect(s).width() - 2 * kSegmentTitleInset;
                const double three = platform::ui::measureText(cutLabelPrefix(*title, 3), segments->font()).width;
                if (room + kCutTolerance < three)
                    faults.push_back("has " + cutLabelPoints(room) + " pt for its segment \"" + *title + "\", less than the " +
                                     cutLabelPoints(three) + " pt of its first three characters");
            }
        }
        for (const auto& fault : faults)
            out.push_back("\"" + control.debugText() + "\" (" + item.path + ", " + cutLabelPoints(frame.width()) + " x " +
                          cutLabelPoints(frame.height()) + "): " + fault);
    }
}

// The layout rules over the labels a walk found shown.
void cutLabelLayout(const platform::ui::View& root, const std::vector<ShownLabel>& labels, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ShownLabel& item = labels[i];
        const platform::ui::Label& label = *item.label;
        const platform::ui::Rect bounds = label.bounds();
        if (item.visible.isEmpty()) continue;  // scrolled or clipped away: nobody reads it
        std::vector<std::string> faults;
        // Cramped.
        const double three = cutLabelThreeCharacters(label);
        if (bounds.width() + kCutTolerance < three)
            faults.push_back("is " + cutLabelPoints(bounds.width()) + " pt wide, less than the " + cutLabelPoints(three) +
                             " pt of its first three characters");
        // Past its superview's edge.
        if (const auto superview = label.superview(); superview && &label != &root &&
                                                      !dynamic_cast<const platform::ui::ScrollView*>(superview.get())) {
            const platform::ui::Rect inside = superview->bounds();
            const platform::ui::Rect ink = label.convertRect(label.textInkRect().isEmpty() ? bounds : label.textInkRect(), superview.get());
            const double bearing = std::max(kCutTolerance, kSideBearingShare * label.actualFontSize());
            std::vector<std::string> sides;
            const auto side = [&](const char* name, double past, double tolerance) {
                if (past > tolerance) sides.push_back(cutLabelPoints(past) + " pt past its superview's " + name);
            };
            side("left", inside.minX() - ink.minX(), bearing);
            side("right", ink.maxX() - inside.maxX(), bearing);
            side("top", inside.minY() - ink.minY(), kCutTolerance);
            side("bottom", ink.maxY() - inside.maxY(), kCutTolerance);
            if (!sides.empty()) {
                std::string text = "is drawn ";
                for (std::size_t k = 0; k < sides.size(); ++k) text += (k ? ", " : "") + sides[k];
                faults.push_back(text);
            }
        }
        // Flush against the side of its cell (or of the screen, outside cells), with no margin.
        // Text a clipping or scrolling view cuts, or that sits in a box such a view cuts (a
        // grid's column scrolled partly out), meets the side by the scroll, not by its layout;
        // text wholly past the side is the rule above's.
        const double bearing = std::max(kCutTolerance, kSideBearingShare * label.actualFontSize());
        const bool wholeInSight = item.boxInSight && item.ink.width() - item.visible.width() <= bearing &&
                                  item.ink.height() - item.visible.height() <= kCutTolerance;
        if (const platform::ui::View* edge = cutLabelEdgeView(root, item.chain); edge && wholeInSight) {
            const platform::ui::Rect ink = label.convertRect(label.textInkRect().isEmpty() ? bounds : label.textInkRect(), edge);
            const platform::ui::Rect side = edge->bounds();
            const std::string what = edge == &root && !cutLabelIsCell(*edge) ? "the screen's" : "its cell's";
            const auto flush = [&](const char* name, double gap) {
                if (gap >= -bearing && gap < kEdgeMargin)
                    faults.push_back("touches " + what + " " + name + " edge (" + cutLabelPoints(gap) + " pt from it)");
            };
            flush("left", ink.minX() - side.minX());
            flush("right", side.maxX() - ink.maxX());
        }
        // Over another label's text (each pair once; the later one drawn above), unless a view
        // that paints, on the later one's side of their common ancestor, hides the place where
        // they meet: a sheet over a screen.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const ShownLabel& other = labels[j];
            if (other.visible.isEmpty()) continue;
            if (!cutLabelOverlaps(item.visible, other.visible)) {
                // Side by side on one line with no room between: the two texts read as one.
                if (label.superview() != other.label->superview()) continue;
                const platform::ui::Rect& a = item.visible;
                const platform::ui::Rect& b = other.visible;
                const double shared = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
                const double gap = std::max(a.minX(), b.minX()) - std::min(a.maxX(), b.maxX());
                const double room = std::max(kEdgeMargin, kNeighbourGapShare * std::min(label.actualFontSize(), other.label->actualFontSize()));
                if (shared > 0.5 * std::min(a.height(), b.height()) && gap < room)
                    faults.push_back("runs into " + cutLabelDescribe(*other.label, other.path) + " (" + cutLabelPoints(gap) +
                                     " pt between them)");
                continue;
            }
            const platform::ui::Rect meet = item.visible.intersection(other.visible);
            std::size_t common = 0;
            while (common < item.chain.size() && common < other.chain.size() && item.chain[common] == other.chain[common]) ++common;
            bool hidden = false;
            for (std::size_t k = common; k < other.chain.size() && !hidden; ++k)
                hidden = cutLabelPaints(*other.chain[k]) &&
                         cutLabelCovers(other.chain[k]->convertRect(other.chain[k]->bounds(), &root), meet);
            if (!hidden) faults.push_back("is drawn over " + cutLabelDescribe(*other.label, other.path));
        }
        // Partly under a later sibling that paints (one hidden whole is just not shown), near the
        // label: its own siblings and those of its next ancestors, not a sheet or popover of the
        // window passing over the screen.
        const std::size_t nearest = item.chain.size() > kNeighbourLevels ? item.chain.size() - kNeighbourLevels : 1;
        for (std::size_t depth = item.chain.size(); depth-- > nearest;) {
            const platform::ui::View* child = item.chain[depth];
            const platform::ui::View* parent = item.chain[depth - 1];
            const auto& siblings = parent->subviews();
            auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == child; });
            if (at == siblings.end()) continue;
            for (auto later = at + 1; later != siblings.end(); ++later) {
                const auto& sibling = *later;
                if (!sibling || sibling->isHidden() || sibling->alpha() <= 0.01 || !cutLabelPaints(*sibling)) continue;
                const platform::ui::Rect cover = sibling->convertRect(sibling->bounds(), &root);
                if (cutLabelOverlaps(cover, item.visible) && !cutLabelCovers(cover, item.visible))
                    faults.push_back("is partly under a " + cutLabelClassName(*sibling) + " at " + cutLabelPoints(cover.minX()) +
                                     ", " + cutLabelPoints(cover.minY()));
            }
        }
        for (const auto& fault : faults) out.push_back(cutLabelDescribe(label, item.path) + ": " + fault);
    }
}

}  // namespace

std::vector<std::string> CutLabelFinder::find(const platform::ui::View& root, Rules rules) {
    std::vector<std::string> out;
    std::vector<const platform::ui::View*> chain;
    ShownViews shown;
    cutLabelWalk(root, {}, out, chain, rules.layout ? &shown : nullptr, root, root.bounds());
    if (rules.layout) {
        cutLabelLayout(root, shown.labels, out);
        cutLabelControls(shown.controls, out);
    }
    return out;
}

std::vector<std::string> CutLabelFinder::findInVisibleWindows(Rules rules) {
    std::vector<std::string> out;
    for (const auto& window : platform::ui::Window::visibleWindows()) {
        auto found = find(*window, rules);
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
