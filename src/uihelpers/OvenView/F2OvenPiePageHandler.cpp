/*
 * Plays a drill-down pie page from script statements. evaluate() handles one statement at a time,
 * which may reload the rows, change the shown node or set the background. Drawing, hit testing and
 * accessibility all work from slices() and pieGeometry(), so they agree on where a slice lies.
 * Nodes sit in one vector, refer to their children by index and are rebuilt together by
 * loadRows(). Drilling in and going back both pass through show(), and answers leave through
 * report(), which defers them to the main run loop.
 */
#include "src/uihelpers/OvenView/F2OvenPiePageHandler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"

namespace {

constexpr double kMargin = 12;
constexpr double kTitleHeight = 22;
constexpr double kLabelRadius = 0.62;  // of the radius
// About 3.5 % of the circle.
constexpr double kLabelMinAngle = 0.22;  // radians: narrower slices carry no label

struct Geometry {
    platform::ui::Point centre;
    double radius = 0;
};

// Fits the circle below the title band. An area of 320 × 342 at the origin leaves a height of 320,
// so the radius is 160 - 12 = 148 and the centre is (160, 182). The clamps give radius 0, not a
// negative one, when the area is too small.
Geometry pieGeometry(const platform::ui::Rect& area) {
    const double top = area.origin.y + kTitleHeight;
    const double height = std::max(0.0, area.size.height - kTitleHeight);
    const double radius = std::max(0.0, std::min(area.size.width, height) / 2 - kMargin);
    return {{area.origin.x + area.size.width / 2, top + height / 2}, radius};
}

// Takes exactly '#' and six hex digits of either case; a short form or a stray character gives no
// colour. Each digit shifts the earlier ones up four bits, so "#1a2B3c" becomes 0x1a2b3c.
std::optional<platform::ui::Color> parseHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return platform::ui::Color::hex(rgb);
}

// Keeps NaN and infinities out of the sums and clamps that follow, where one bad row would spoil
// all the angles.
double finiteOr(const platform::Value& value, double fallback) {
    if (!value.isNumber()) return fallback;
    const double number = value.doubleValue();
    return std::isfinite(number) ? number : fallback;
}

}  // namespace

std::shared_ptr<F2OvenPiePageHandler> F2OvenPiePageHandler::create() { return std::make_shared<F2OvenPiePageHandler>(); }

platform::ui::Color F2OvenPiePageHandler::sliceColour(double colourValue) {
    const platform::ui::Color grey = platform::ui::Color::rgb(0.42, 0.42, 0.45);
    if (!std::isfinite(colourValue) || colourValue == 0) return grey;
    const double magnitude = std::min(100.0, std::abs(colourValue));
    // Index moves are small: a logarithmic scale tells 0.5 % from 2 % while keeping the ends.
    const double t = std::log1p(magnitude * 100) / std::log1p(10000.0);
    const platform::ui::Color end = colourValue < 0 ? platform::ui::Color::rgb(0.86, 0.08, 0.08)
                                                    : platform::ui::Color::rgb(0.05, 0.72, 0.18);
    // Each channel moves the share t from grey to the end colour: t is about 0.43 for a value of
    // 0.5, 0.58 for 2 and 1 for 100.
    return platform::ui::Color::rgb(grey.red + (end.red - grey.red) * t, grey.green + (end.green - grey.green) * t,
                                    grey.blue + (end.blue - grey.blue) * t);
}

// The number starts at 1 and grows with each call, so two reports with the same name and arguments
// still differ.
void F2OvenPiePageHandler::report(platform::ui::WebView& webView, const std::string& name, platform::Value arguments) {
    // As the page's script would: "js-frame:<name>:<n>:<percent-encoded JSON arguments>".
    const std::string text = std::string("js-frame:") + name + ":" + std::to_string(++m_callbackNumber) + ":" +
                             platform::Url::percentEncode(platform::JsonSerialization::write(arguments));
    auto url = platform::Url::parse(text);
    if (!url) return;
    // Held weakly, because the web view may be gone by the time the run loop gets to the block.
    std::weak_ptr<platform::ui::WebView> weak = webView.sharedAs<platform::ui::WebView>();
    platform::RunLoop::main().perform([weak, url = *url] {
        if (auto view = weak.lock()) view->navigate(url, platform::ui::WebViewNavigationType::Other);
    });
}

// The pointer leads into m_nodes, so it must not be kept across loadRows().
const F2OvenPiePageHandler::Node* F2OvenPiePageHandler::node(const std::string& id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : &m_nodes[it->second];
}

// Replaces the whole tree. Rows are read by position: 0 id, 1 parent id, 2 name, 4 size, 5 colour
// value; missing trailing fields keep their defaults. Children are linked in a second pass, since
// a row may come before its parent.
void F2OvenPiePageHandler::loadRows(const platform::Value& data) {
    m_nodes.clear();
    m_byId.clear();
    m_rootId.reset();
    const auto* rows = data["values"].arrayPtr();
    // The old tree is already cleared, so data without an array of values leaves the pie empty.
    if (!rows) return;
    for (const auto& row : *rows) {
        const auto* fields = row.arrayPtr();
        if (!fields || fields->empty() || !(*fields)[0].isString()) continue;
        Node node;
        node.id = (*fields)[0].stringValue();
        if (m_byId.contains(node.id)) continue;  // the first row of an id holds
        if (fields->size() > 1) node.parentId = (*fields)[1].stringValue();
        if (fields->size() > 2) node.name = (*fields)[2].stringValue();
        // A negative size counts as 0, since sizes become angles.
        if (fields->size() > 4) node.size = std::max(0.0, finiteOr((*fields)[4], 0));
        if (fields->size() > 5) node.colourValue = std::clamp(finiteOr((*fields)[5], 0), -100.0, 100.0);
        // The first accepted row without a parent is the root; later ones can be shown only by
        // their id.
        if (node.parentId.empty() && !m_rootId) m_rootId = node.id;
        m_byId.emplace(node.id, m_nodes.size());
        m_nodes.push_back(std::move(node));
    }
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].parentId.empty()) continue;
        const auto parent = m_byId.find(m_nodes[i].parentId);
        // A row that names itself as parent is not made its own child. One whose parent is unknown
        // stays in the tree unlinked, and can still be shown by id.
        if (parent != m_byId.end() && parent->second != i) m_nodes[parent->second].children.push_back(i);
    }
}

// No id means the root. An unknown target leaves the current pie as it is and sends no report.
void F2OvenPiePageHandler::show(const std::optional<std::string>& id, bool animated, platform::ui::WebView& webView) {
    const std::optional<std::string> target = id ? id : m_rootId;
    if (!target || !node(*target)) {
        // Not known (yet): shown once rows hold it.
        m_wantedId = target;
        return;
    }
    // The older request is dropped, so a later load does not jump back to it.
    m_wantedId.reset();
    m_shownId = target;
    webView.setNeedsPageDisplay();
    // The animated flag is only passed on in the report; the repaint has no transition of its own.
    report(webView, "onSelectNode", platform::Value::array({*target, animated}));
}

// The result is an empty string in every case, also for statements that do not parse or are not
// known; answers travel through report() instead.
std::string F2OvenPiePageHandler::evaluate(platform::ui::WebView& webView, const std::string& script) {
    const auto call = platform::ui::WebScriptCall::parse(script);
    if (!call || call->assignment) return {};
    // Reads a flag given as a number or a boolean: 1 and true are set, while 0, a missing argument
    // and other types are not.
    const auto flagAt = [&](std::size_t index) {
        if (const auto number = call->number(index)) return *number != 0;
        const auto* value = call->value(index);
        return value && value->isBool() && value->boolValue();
    };
    if (call->name == "loadApp") {
        report(webView, "appDidLoad", platform::Value::array());
    } else if (call->name == "loadPieChart") {
        const auto* data = call->value(0);
        // Tested before loadRows() clears anything, so a wrong argument leaves the present rows in
        // place.
        if (!data || !data->isDictionary()) return {};
        loadRows(*data);
        // The node shown stays while the new rows hold it; else the one asked for, else the root.
        std::optional<std::string> keep = m_wantedId ? m_wantedId : m_shownId;
        // m_wantedId itself stays set, so an id these rows lack is tried again at the next load
        // unless show() has changed it.
        if (keep && !node(*keep)) keep.reset();
        m_shownId.reset();
        // Set directly rather than through show(), so loading rows sends no "onSelectNode".
        if (keep || m_rootId) m_shownId = keep ? keep : m_rootId;
        webView.setNeedsPageDisplay();
    } else if (call->name == "_app.setNewRootNode") {
        std::optional<std::string> id;
        if (const auto* text = call->string(0)) id = *text;
        show(id, flagAt(1), webView);
    } else if (call->name == "_app.goBack") {
        const Node* shown = m_shownId ? node(*m_shownId) : nullptr;
        // A parent id with no node behind it, as at the root, makes going back do nothing.
        if (shown && node(shown->parentId)) show(shown->parentId, flagAt(0), webView);
    } else if (call->name == "_app.setBackgroundGradient") {
        const auto* start = call->string(0);
        const auto* end = call->string(1);
        auto from = start ? parseHexColour(*start) : std::nullopt;
        auto to = end ? parseHexColour(*end) : std::nullopt;
        // Both colours must parse before either is stored, so a bad one leaves the earlier
        // gradient whole.
        if (!from || !to) return {};
        m_gradientStart = from;
        m_gradientEnd = to;
        webView.setNeedsPageDisplay();
    }
    return {};
}

// Turns the shown node's children into consecutive angles, in row order. Sizes 3 and 1 give shares
// of 0.75 and 0.25, so the first slice runs from 0 to 4.71 and the second from there to 6.28. The
// area is ignored, since angles do not depend on it.
std::vector<F2OvenPiePageHandler::Slice> F2OvenPiePageHandler::slices(const platform::ui::Rect&) const {
    std::vector<Slice> out;
    const Node* shown = m_shownId ? node(*m_shownId) : nullptr;
    if (!shown || shown->children.empty()) return out;
    double total = 0;
    // The total is taken from the children, not from the parent's own size, so the slices fill the
    // circle even when the two disagree.
    for (const auto index : shown->children) total += m_nodes[index].size;
    // Children that all weigh nothing share the circle evenly rather than vanish.
    const bool even = !(total > 0);
    double angle = 0;
    for (const auto index : shown->children) {
        const Node& child = m_nodes[index];
        const double share = even ? 1.0 / static_cast<double>(shown->children.size()) : child.size / total;
        Slice slice;
        slice.nodeId = child.id;
        slice.name = child.name;
        slice.size = child.size;
        slice.colourValue = child.colourValue;
        slice.leaf = child.children.empty();
        slice.startAngle = angle;
        angle += share * 2 * std::numbers::pi;
        slice.endAngle = angle;
        // A child of size 0 beside weighted ones spans no angle and is left out, so it is neither
        // drawn nor tapped.
        if (slice.endAngle > slice.startAngle) out.push_back(std::move(slice));
    }
    return out;
}

void F2OvenPiePageHandler::drawPage(platform::ui::WebView&, platform::ui::GraphicsContext& context,
                                    const platform::ui::Rect& area) {
    using platform::ui::Point;
    context.save();
    if (m_gradientStart && m_gradientEnd) {
        // The clip stays in force for the title and the slices too, until restore() at the end.
        context.clipToRect(area);
        context.drawLinearGradient(platform::ui::Gradient::between(*m_gradientStart, *m_gradientEnd), area.origin,
                                   {area.origin.x, area.origin.y + area.size.height});
    }
    if (const Node* shown = m_shownId ? node(*m_shownId) : nullptr) {
        platform::ui::TextLayout title(shown->name.empty() ? shown->id : shown->name, platform::ui::Font::boldSystemFont(13),
                                       platform::ui::Color::whiteColor());
        title.setMaxWidth(area.size.width - 2 * kMargin);
        title.setMaxLines(1);
        title.setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
        const auto size = title.size();
        context.drawText(title, {area.origin.x + (area.size.width - size.width) / 2, area.origin.y + 4});
    }
    const auto geometry = pieGeometry(area);
    const auto pieces = slices(area);
    // Angles here start at the right and y grows downwards, so a quarter turn back points up and
    // growing angles run clockwise.
    const double offset = -std::numbers::pi / 2;  // from the top, clockwise
    for (const auto& slice : pieces) {
        context.beginPath();
        // A lone slice is drawn as an ellipse, because the wedge path would add a line from the
        // centre to the top. The tolerance absorbs rounding in the summed angles.
        if (slice.endAngle - slice.startAngle >= 2 * std::numbers::pi - 1e-9) {
            context.addEllipse({{geometry.centre.x - geometry.radius, geometry.centre.y - geometry.radius},
                                {2 * geometry.radius, 2 * geometry.radius}});
        } else {
            context.moveTo(geometry.centre);
            context.arc(geometry.centre, geometry.radius, offset + slice.startAngle, offset + slice.endAngle, true);
            context.closePath();
        }
        context.setFillColor(sliceColour(slice.colourValue));
        context.setStrokeColor(platform::ui::Color::rgb(0.1, 0.1, 0.12));
        context.setLineWidth(1);
        context.fillAndStrokePath();
    }
    // Labels get a pass of their own, after all the wedges, so that no later slice paints over an
    // earlier name.
    for (const auto& slice : pieces) {
        if (slice.endAngle - slice.startAngle < kLabelMinAngle) continue;
        const double middle = offset + (slice.startAngle + slice.endAngle) / 2;
        // A slice that is the whole circle carries its name in the middle.
        const double labelRadius = pieces.size() == 1 ? 0 : geometry.radius * kLabelRadius;
        const Point at{geometry.centre.x + std::cos(middle) * labelRadius, geometry.centre.y + std::sin(middle) * labelRadius};
        platform::ui::TextLayout label(slice.name.empty() ? slice.nodeId : slice.name, platform::ui::Font::boldSystemFont(10),
                                       platform::ui::Color::whiteColor());
        // A radius of 148 gives a box about 118 wide; small pies still get 30.
        const double boxWidth = std::max(30.0, geometry.radius * 0.8);
        label.setMaxWidth(boxWidth);
        label.setMaxLines(2);
        label.setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
        // Centred within its box, the box centred on the slice's middle.
        label.setAlignment(platform::ui::TextAlignment::Center);
        const auto size = label.size();
        context.drawText(label, {at.x - boxWidth / 2, at.y - size.height / 2});
    }
    context.restore();
}

// Returns true only when a slice took the tap; a point outside the circle, or a pie without
// slices, gives false.
bool F2OvenPiePageHandler::pageTapped(platform::ui::WebView& webView, platform::ui::Point point) {
    const auto area = webView.pageArea();
    const auto geometry = pieGeometry(area);
    const double dx = point.x - geometry.centre.x;
    const double dy = point.y - geometry.centre.y;
    if (std::hypot(dx, dy) > geometry.radius) return false;
    // Clockwise from the top, in [0, 2π).
    double angle = std::atan2(dy, dx) + std::numbers::pi / 2;
    // Only the upper left quarter comes out negative and needs the full turn added. A tap straight
    // to the right gives π/2, a quarter of the way round.
    if (angle < 0) angle += 2 * std::numbers::pi;
    for (const auto& slice : slices(area)) {
        // The start belongs to a slice and the end does not, so a tap on a shared edge goes to the
        // later slice alone.
        if (angle < slice.startAngle || angle >= slice.endAngle) continue;
        report(webView, "onTapNode", platform::Value::array({slice.nodeId, slice.leaf}));
        // The tap is reported first, then show() reports the selection. The slice is a copy, so
        // changing the shown node does not disturb it.
        if (!slice.leaf) show(slice.nodeId, true, webView);
        return true;
    }
    return false;
}

// Gives one button for each slice, including those too narrow for a painted label. Its small frame
// is centred where the label would be, which puts it on the slice, or in the middle of the pie for
// a full circle.
std::vector<platform::ui::AccessibilityElement> F2OvenPiePageHandler::pageElements(platform::ui::WebView& webView) {
    std::vector<platform::ui::AccessibilityElement> elements;
    const auto area = webView.pageArea();
    const auto geometry = pieGeometry(area);
    const double offset = -std::numbers::pi / 2;
    for (const auto& slice : slices(area)) {
        const double middle = offset + (slice.startAngle + slice.endAngle) / 2;
        const double labelRadius = slice.endAngle - slice.startAngle >= 2 * std::numbers::pi - 1e-9 ? 0 : geometry.radius * kLabelRadius;
        const platform::ui::Point at{geometry.centre.x + std::cos(middle) * labelRadius,
                                     geometry.centre.y + std::sin(middle) * labelRadius};
        char value[32];
        // The sign is always written: 1.5 reads "+1.50%". Values lie within ±100, so the text fits
        // the buffer easily.
        std::snprintf(value, sizeof value, "%+.2f%%", slice.colourValue);
        elements.push_back({slice.name.empty() ? slice.nodeId : slice.name,
                            {{at.x - 4, at.y - 4}, {8, 8}},
                            platform::ui::accessibility_trait::kButton,
                            value});
    }
    return elements;
}
