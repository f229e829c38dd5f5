#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/WebPageHandler.h"

// The page "pie.html" played natively: there is no script engine, so this handler reads the pie
// view's statements (one call each, through WebScriptCall), keeps the rows of `loadPieChart`,
// paints the shown node's children as slices sized by row index 4 and coloured by index 5
// (-100 red, 0 grey, +100 green), and answers as the page would, with "js-frame:" navigations
// ("appDidLoad", "onSelectNode", "onTapNode") on a later turn of the main run loop. A tapped
// slice drills in, or for a leaf reports the tap. Node ids are kept and sent back literally, as
// JSON text inside a percent-encoded address part. Main thread.
class F2OvenPiePageHandler : public platform::ui::WebPageHandler {
public:
    struct Slice {
        std::string nodeId;
        std::string name;
        double size = 0;         // its share of the circle, never negative
        double colourValue = 0;  // -100 ... 100
        double startAngle = 0;   // radians, clockwise from the top
        double endAngle = 0;
        bool leaf = true;
    };

    static std::shared_ptr<F2OvenPiePageHandler> create();

    std::string evaluate(platform::ui::WebView& webView, const std::string& script) override;
    bool drawsPage(platform::ui::WebView&) override { return true; }
    void drawPage(platform::ui::WebView& webView, platform::ui::GraphicsContext& context,
                  const platform::ui::Rect& area) override;
    bool pageTapped(platform::ui::WebView& webView, platform::ui::Point point) override;
    std::vector<platform::ui::AccessibilityElement> pageElements(platform::ui::WebView& webView) override;

    // The node whose children show, and its slices laid out in `area`.
    const std::optional<std::string>& shownNodeId() const { return m_shownId; }
    std::vector<Slice> slices(const platform::ui::Rect& area) const;
    // The colour of a colour value (clamped to -100 ... 100; not a number: grey).
    static platform::ui::Color sliceColour(double colourValue);
    const std::optional<platform::ui::Color>& gradientStart() const { return m_gradientStart; }

private:
    struct Node {
        std::string id;
        std::string parentId;
        std::string name;
        double size = 0;
        double colourValue = 0;
        std::vector<std::size_t> children;
    };

    void loadRows(const platform::Value& data);
    const Node* node(const std::string& id) const;
    void show(const std::optional<std::string>& id, bool animated, platform::ui::WebView& webView);
    void report(platform::ui::WebView& webView, const std::string& name, platform::Value arguments);

    std::vector<Node> m_nodes;
    std::map<std::string, std::size_t> m_byId;
    std::optional<std::string> m_rootId;
    std::optional<std::string> m_shownId;
    std::optional<std::string> m_wantedId;  // asked for before the rows came
    std::optional<platform::ui::Color> m_gradientStart;
    std::optional<platform::ui::Color> m_gradientEnd;
    std::uint64_t m_callbackNumber = 0;
};
