#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class WebView;
}

// The web-view host of the story screens: the themed background and one web view filling it,
// hidden until its page has loaded and then faded in. The pad form has room above the story for
// the attachments area.
class F2NewsStoryView : public platform::ui::View {
public:
    static constexpr double kFadeDuration = 0.3;

    static std::shared_ptr<F2NewsStoryView> create();
    F2NewsStoryView();

    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    void showWebView(bool show, bool animated);
    void layoutSubviews() override;

protected:
    std::shared_ptr<platform::ui::WebView> webView_;
};

class F2NewsStoryViewPad : public F2NewsStoryView {
public:
    static std::shared_ptr<F2NewsStoryViewPad> create();
    F2NewsStoryViewPad();

    const std::shared_ptr<platform::ui::View>& attachmentsView() const { return attachmentsView_; }
    void setAttachmentsView(std::shared_ptr<platform::ui::View> view);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> attachmentsView_;
    // The story view's colour under the clear attachments area: the web view itself is white
    // for the page's sake, and the area stands above the page, beside and between its tiles.
    std::shared_ptr<platform::ui::View> attachmentsBacking_;
};
