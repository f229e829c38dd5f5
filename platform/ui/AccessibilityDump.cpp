/*
 * Writes a view tree as indented text, following what assistive reading would reach. The recursive
 * walk appends to one string and picks one form for each visible view: an element, a container of
 * its own elements, or a group or plain view whose subviews are walked in turn. The first two end
 * the descent, so subviews below them don't appear.
 */
#include "platform/ui/AccessibilityDump.h"

#include <utility>

#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// Table order decides the order of names in a line, whatever order the bits were set in. A bit
// without an entry prints nothing, so a new trait needs a row here.
constexpr std::pair<AccessibilityTraits, const char*> kAccessibilityTraitNames[] = {
    {accessibility_trait::kButton, "button"},
    {accessibility_trait::kLink, "link"},
    {accessibility_trait::kImage, "image"},
    {accessibility_trait::kSelected, "selected"},
    {accessibility_trait::kPlaysSound, "playsSound"},
    {accessibility_trait::kKeyboardKey, "keyboardKey"},
    {accessibility_trait::kStaticText, "staticText"},
    {accessibility_trait::kSummaryElement, "summaryElement"},
    {accessibility_trait::kNotEnabled, "notEnabled"},
    {accessibility_trait::kUpdatesFrequently, "updatesFrequently"},
    {accessibility_trait::kSearchField, "searchField"},
    {accessibility_trait::kStartsMediaSession, "startsMediaSession"},
    {accessibility_trait::kAdjustable, "adjustable"},
    {accessibility_trait::kAllowsDirectInteraction, "allowsDirectInteraction"},
    {accessibility_trait::kCausesPageTurn, "causesPageTurn"},
    {accessibility_trait::kHeader, "header"},
};

// The label is printed even when empty, as "", while an empty value, identifier or trait list is
// left out. Quotes inside the strings are not escaped.
std::string accessibilityDumpLine(const std::string& label, const std::string& value, const std::string& identifier,
                                  AccessibilityTraits traits) {
    std::string line = "\"" + label + "\"";
    if (!value.empty()) line += " value \"" + value + "\"";
    if (!identifier.empty()) line += " id \"" + identifier + "\"";
    std::string names;
    for (const auto& [trait, name] : kAccessibilityTraitNames) {
        if ((traits & trait) == 0) continue;
        names += names.empty() ? "" : "|";
        names += name;
    }
    if (!names.empty()) line += " traits " + names;
    return line;
}

std::string accessibilityIdPart(const View& view) {
    return view.accessibilityIdentifier().empty() ? "" : " id \"" + view.accessibilityIdentifier() + "\"";
}

void dumpAccessibility(const View& view, int depth, std::string& out) {
    // Returning here drops the whole subtree, not just this view.
    if (view.isHidden() || view.accessibilityElementsHidden()) return;
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (view.isAccessibilityElement()) {
        out += indent + "element " +
               accessibilityDumpLine(view.accessibilityLabel(), view.accessibilityValue(), view.accessibilityIdentifier(),
                        view.accessibilityTraits()) +
               "\n";
        return;
    }
    // Elements the view offers take the place of its subviews, which are not walked.
    const auto elements = view.accessibilityElements();
    if (!elements.empty()) {
        out += indent + "container" + accessibilityIdPart(view) + "\n";
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const auto& e = elements[i];
            // An entry that is itself an element is not marked as a group, even with the grouping
            // flag set.
            const bool groups = !e.isAccessibilityElement && e.shouldGroupAccessibilityChildren;
            out += indent + "  [" + std::to_string(i) + "] " + (groups ? "group " : "") +
                   accessibilityDumpLine(e.label, e.value, {}, e.traits) + "\n";
        }
        return;
    }
    // Only a group adds a level. A plain view passes its own depth on, so a button inside three
    // plain views at the root still prints without indentation.
    int childDepth = depth;
    if (view.shouldGroupAccessibilityChildren()) {
        out += indent + "group" + accessibilityIdPart(view) + "\n";
        ++childDepth;
    }
    for (const auto& subview : view.subviews()) dumpAccessibility(*subview, childDepth, out);
}

}  // namespace

std::string accessibilityDump(const View& root) {
    std::string out;
    dumpAccessibility(root, 0, out);
    return out;
}

}  // namespace platform::ui
