#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/uihelpers/OvenView/F2OvenView.h"

namespace platform {
class Value;
}
namespace platform::ui {
struct Color;
}

// A drill-down pie chart drawn by the bundled page "pie.html". The view hands the chart data to
// the page, tells it which node to show, and turns the page's "js-frame:" callbacks into
// F2OvenPieViewDelegate messages. Values reach the page's script only as JSON text or escaped
// string literals, so no data can add script of its own. Main thread.
class F2OvenPieView : public F2OvenView {
public:
    static constexpr const char* kPageName = "pie.html";
    static constexpr const char* kCallbackScheme = "js-frame:";

    // Already loading the page.
    static std::shared_ptr<F2OvenPieView> create(const platform::ui::Rect& frame);
    explicit F2OvenPieView(const platform::ui::Rect& frame);

    // A dictionary whose "values" are rows [node id, parent id (empty for the root), ...].
    void setData(const platform::Value& data);
    void displayNodeId(const std::optional<std::string>& nodeId, bool animated);
    void goBackAnimated(bool animated);
    // Ignored until the page reported it is ready.
    void setBackgroundGradientStart(const platform::ui::Color& start, const platform::ui::Color& end);

    const std::optional<std::string>& rootNodeId() const { return m_rootNodeId; }
    const std::optional<std::string>& currentNodeId() const { return m_currentNodeId; }

    // `text` as a double-quoted script string literal that no text can end early.
    static std::string scriptStringLiteral(const std::string& text);

    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                         platform::ui::WebViewNavigationType navigationType) override;
    void didFinishLoad(platform::ui::WebView& webView) override;

protected:
    void setUp() override;

private:
    void handleCallback(const std::string& url);
    void runScript(const std::string& script);

    std::optional<std::string> m_rootNodeId;
    std::optional<std::string> m_currentNodeId;
};
