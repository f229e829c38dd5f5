#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"

namespace platform::ui {
class WebView;
}
class F2OvenViewDelegate;

// A view showing one page of the application's "F2OvenView.bundle" resource folder in a web view
// that fills it, and telling its delegate when the page is ready. Main thread.
class F2OvenView : public platform::ui::View, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kBundleName = "F2OvenView.bundle";
    enum State : int { Created = 0, Loading = 1, Loaded = 2 };

    static std::shared_ptr<F2OvenView> create(const platform::ui::Rect& frame);
    explicit F2OvenView(const platform::ui::Rect& frame);
    ~F2OvenView() override;

    void loadFileInBundle(const std::string& fileName);
    int state() const { return m_state; }
    std::shared_ptr<F2OvenViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2OvenViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return m_webView; }

    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                         platform::ui::WebViewNavigationType navigationType) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void layoutSubviews() override;

protected:
    // Makes the web view; called once the view is held by a shared pointer.
    virtual void setUp();
    void setState(int state) { m_state = state; }
    void tellDelegateLoaded();

    template <typename T>
    static std::shared_ptr<T> make(const platform::ui::Rect& frame) {
        auto view = std::make_shared<T>(frame);
        static_cast<F2OvenView&>(*view).setUp();
        return view;
    }

private:
    std::shared_ptr<platform::ui::WebView> m_webView;
    int m_state = Created;
    std::weak_ptr<F2OvenViewDelegate> m_delegate;
};
