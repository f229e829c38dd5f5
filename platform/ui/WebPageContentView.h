#pragma once

#include "platform/ui/View.h"

namespace platform::ui {

class WebView;

// The page's drawing inside the web view's scroll view: as tall as the page, it draws the blocks
// that the dirty rectangle meets and turns a tap on a link into the web view's followLink.
class WebPageContentView : public View {
public:
    explicit WebPageContentView(WebView* owner) : owner_(owner) {}
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void detach() { owner_ = nullptr; }

private:
    WebView* owner_;
    Point started_;
};

}  // namespace platform::ui
