#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class DuvoRequest;
class DuvoResponse;
class DuvoSubscribersRequest;
class TransactionManager;
class TransactionResult;
namespace platform::ui {
class WebView;
}

// What the ticket view asks of its screen.
class DuvoViewDelegate {
public:
    virtual ~DuvoViewDelegate() = default;
    virtual void onLinkSelected(const platform::Url& url) = 0;
    // The note's HTML with its braced commands made command links.
    virtual std::string parseKXLinks(const std::string& text) = 0;
    virtual void onDuvoErrorDialogDismissed() = 0;
};

// One ticket drawn by the "DuvoView" page: loads the ticket (cached reply allowed at first,
// forced on refresh), fills the page once both the page and a reply are there, subscribes the
// user on request. Links the user taps go to the delegate; every other load but the page itself
// is refused. Main thread only; replies arrive on it, and none reaches a view that is gone.
class DuvoView : public platform::ui::View, public platform::ui::WebViewDelegate {
public:
    static constexpr double kRefreshDelay = 1.5;
    static constexpr double kSecondScrollDelay = 0.3;

    // `manager` may be none (nothing is sent).
    static std::shared_ptr<DuvoView> create(std::int32_t number, std::int32_t userUuid, std::weak_ptr<DuvoViewDelegate> delegate,
                                            TransactionManager* manager);
    DuvoView(std::int32_t number, std::int32_t userUuid, std::weak_ptr<DuvoViewDelegate> delegate, TransactionManager* manager);
    ~DuvoView() override;

    void startRequest(bool force);
    void onRefresh();
    // A forced reload after kRefreshDelay, then the newest note is scrolled to.
    void refresh();
    void update();
    void scrollToBottom();
    void subscribe();

    // The reply handlers (also the tests' way in).
    void handleTicketResult(const std::shared_ptr<TransactionResult>& result);
    void handleSubscribeResult(const std::shared_ptr<TransactionResult>& result);

    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFinishLoad(platform::ui::WebView& webView) override;

    std::int32_t number() const { return m_number; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return m_content; }
    const std::shared_ptr<DuvoResponse>& response() const { return m_response; }
    const std::shared_ptr<DuvoRequest>& request() const { return m_request; }
    const std::shared_ptr<DuvoSubscribersRequest>& subscribeRequest() const { return m_subscribeRequest; }
    bool isLoading() const { return m_isLoading; }
    bool isSubscribing() const { return m_isSubscribing; }
    // The page's address (its base: the bundle's resource folder).
    static platform::Url pageUrl();

private:
    void init();
    void onDuvoResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void onSubscribeResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void startSubscribe();

    std::int32_t m_number;
    std::int32_t m_userUuid;
    TransactionManager* m_manager;
    std::shared_ptr<DuvoRequest> m_request;
    std::shared_ptr<DuvoSubscribersRequest> m_subscribeRequest;
    std::shared_ptr<DuvoResponse> m_response;
    std::shared_ptr<platform::ui::WebView> m_content;
    std::shared_ptr<CocoaTransactionCallback> m_callback;
    std::shared_ptr<CocoaTransactionCallback> m_subscribeCallback;
    bool m_isLoading = true;
    bool m_isSubscribing = false;
    bool m_bottomOnUpdate = false;
    std::weak_ptr<DuvoViewDelegate> m_delegate;
};
