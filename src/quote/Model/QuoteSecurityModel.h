#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"
#include "src/foundation/F2WeakList/F2WeakList.h"
#include "src/quote/Core/F2QuoteLineCoreDelegate.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2DataRequester;
class F2QuoteLineCore;
class F2QuoteLineDataModel;
class KXATarvoManager;
class QuoteResponse;
class Security;
class SecurityTicker;
class TarvoTransport;
class ViewData;
class ViewLibDataProvider;

// The quote of one security as display texts, merged from three request paths: the server-defined
// quote view "QUOTE_IPHONE" (application 149; a fixed label map turns its rows into properties),
// the out-of-session quote transaction (application 102) and the quote line (application 337,
// kept whole as `quoteLineDataModel`). Screens, panels and widgets each own one and register as
// observers; the model never refreshes on a timer of its own: it asks for the view and the
// transaction when it is made (when the transport is ready) and once more 5 s later, and then
// whenever its owner calls `requestData` or `requestQuoteLineData`.
//
// Main thread only: every operation and every observer call. Observers are held weakly and told
// newest first, over a snapshot, so they may come and go during a notification.
class QuoteSecurityModel : public platform::Object,
                           public ViewLibDataProviderUICallback,
                           public F2QuoteLineCoreDelegate {
public:
    static constexpr const char* kViewKey = "QUOTE_IPHONE";
    static constexpr std::int32_t kViewAppId = 149;
    static constexpr std::int32_t kParameterVersion = 1;
    static constexpr int kMaxCacheAge = 10;
    static constexpr double kSecondRequestDelay = 5;

    // What the model needs of its user: the transport (held weakly: readiness decides whether
    // `makeRequest` asks) and the quote line's data requester (context 5).
    struct Services {
        std::weak_ptr<TarvoTransport> transport;
        std::shared_ptr<F2DataRequester> quoteLineRequester;
    };
    static Services servicesFor(const std::shared_ptr<TarvoTransport>& transport,
                                const std::shared_ptr<KXATarvoManager>& tarvoManager);

    // initWithSecurityTickerString: (parsed into a ticker) and initWithSecurityTicker:.
    static std::shared_ptr<QuoteSecurityModel> create(const std::string& tickerString, Services services);
    static std::shared_ptr<QuoteSecurityModel> create(const SecurityTicker& ticker, Services services);
    ~QuoteSecurityModel() override;

    // --- Requests ---------------------------------------------------------------------------
    // requestData(false) when the transport is ready for requests; else nothing.
    void makeRequest();
    // The quote view (fresh data of the view once one arrived) with maximum cache age 0 when
    // forced, else 10, and the out-of-session transaction, every time.
    void requestData(bool force);
    void requestQuoteLineData();

    // --- Observers --------------------------------------------------------------------------
    // `observer` must also be a QuoteSecurityModelObserver; adding it twice has no effect.
    void addObserver(const std::shared_ptr<platform::Object>& observer);
    void removeObserver(const std::shared_ptr<platform::Object>& observer);
    // By address: for an observer that leaves from its destructor.
    void removeObserver(const platform::Object* observer);

    // --- Values -----------------------------------------------------------------------------
    using Text = std::optional<std::string>;
    const std::shared_ptr<Security>& security() const { return security_; }
    const std::string& securityTickerString() const { return securityTickerString_; }
    const std::shared_ptr<F2QuoteLineDataModel>& quoteLineDataModel() const { return quoteLineDataModel_; }
    const std::shared_ptr<F2QuoteLineCore>& quoteLineCore() const { return quoteLineCore_; }

    const Text& lastPrice() const { return text("lastPrice"); }
    void setLastPrice(const Text& lastPrice);
    double lastPriceChange() const { return lastPriceChange_; }
    const Text& absoluteChange() const { return text("absoluteChange"); }
    const Text& percentageChange() const { return text("percentageChange"); }
    const Text& todaysHigh() const { return text("todaysHigh"); }
    const Text& todaysLow() const { return text("todaysLow"); }
    const Text& todaysVolume() const { return text("todaysVolume"); }
    const Text& lastUpdate() const { return text("lastUpdate"); }
    const Text& fiftyTwoWeekHigh() const { return text("fiftyTwoWeekHigh"); }
    const Text& fiftyTwoWeekLow() const { return text("fiftyTwoWeekLow"); }
    const Text& fiftyTwoWeekHighDate() const { return text("fiftyTwoWeekHighDate"); }
    const Text& fiftyTwoWeekLowDate() const { return text("fiftyTwoWeekLowDate"); }
    const Text& price2Earnings() const { return text("price2Earnings"); }
    const Text& fiftyTwoWeekReturn() const { return text("fiftyTwoWeekReturn"); }
    const Text& marketCap() const { return text("marketCap"); }
    const Text& securityType() const { return text("securityType"); }
    const Text& securityName() const { return text("securityName"); }
    const Text& securityShortName() const { return text("securityShortName"); }
    const Text& securityDescription() const { return text("securityDescription"); }
    const Text& securityLastPrice() const { return text("securityLastPrice"); }
    const Text& securityOpen() const { return text("securityOpen"); }
    const Text& securityTime() const { return text("securityTime"); }
    std::uint32_t tradingPeriod() const { return tradingPeriod_; }
    const Text& tradingPeriodName() const { return text("tradingPeriodName"); }
    const Text& displayFormat() const { return text("displayFormat"); }
    const Text& displayMaxDP() const { return text("displayMaxDP"); }
    const Text& displayMinDP() const { return text("displayMinDP"); }
    const Text& lastPricePreSession() const { return text("lastPricePreSession"); }
    const Text& netChangePreSession() const { return text("netChangePreSession"); }
    const Text& percentChangePreSession() const { return text("percentChangePreSession"); }
    const Text& volumePreSession() const { return text("volumePreSession"); }
    const Text& lastPricePostSession() const { return text("lastPricePostSession"); }
    const Text& netChangePostSession() const { return text("netChangePostSession"); }
    const Text& percentChangePostSession() const { return text("percentChangePostSession"); }
    const Text& volumePostSession() const { return text("volumePostSession"); }
    const Text& lastUpdateTimeAllSessions() const { return text("lastUpdateTimeAllSessions"); }
    const Text& kestrolanUniqueId() const { return text("kestrolanUniqueId"); }

    // A display text by property name (the quote's key names); none for an unknown name.
    const Text& text(const std::string& propertyName) const;
    // Sets a text property by name; an unknown name is ignored. "lastPrice" goes through its
    // setter, "securityName" also names the security.
    void setValueForKey(const std::string& propertyName, const std::string& value);

    // --- Derived ----------------------------------------------------------------------------
    bool isIndex() const;
    std::string tickerWithoutYellowKey() const;
    std::string normalisedTicker() const;
    Text todaysVolumeString() const;
    std::string tradingPeriodNameString() const;
    Text tradingTimeString() const;
    bool isQuoteLineDataStatusKnown() const { return quoteLineStatusKnown_; }
    bool isQuoteLineDataAvailable() const;
    // The property names of the three group maps, group 0 first.
    std::vector<std::string> keys() const;
    // The label map of the group at `index` (0 price, 1 day, 2 52 weeks); empty for others.
    const std::map<std::string, std::string>& mapForGroup(std::size_t index) const;

    // --- Callbacks of the sources ---------------------------------------------------------------
    void dataProviderLoadedViewData(ViewLibDataProvider& provider, const std::shared_ptr<ViewData>& viewData,
                                    double timestamp, bool transactionComplete) override;
    void dataProviderLoadingFailedWithType(ViewLibDataProvider& provider, std::int32_t type,
                                           const std::string& reason) override;
    void onQuoteTransResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    // An out-of-session reply without error: the trading period and the session texts, then the
    // observers are told.
    void applyQuoteResponse(const QuoteResponse& response);
    void quoteLineCoreDidGetDataModel(F2QuoteLineCore& core, const std::shared_ptr<F2QuoteLineDataModel>& model,
                                      std::optional<platform::Date> requestDate) override;
    void quoteLineCoreDidNotGetDataModel(F2QuoteLineCore& core) override;

    struct Passkey;
    explicit QuoteSecurityModel(const Passkey&);

private:
    void start(const SecurityTicker& ticker, Services services);
    void setSecurity(const std::shared_ptr<Security>& security);
    void applyViewData(const ViewData& viewData);
    template <class Call>
    void notify(Call call);

    std::shared_ptr<Security> security_;
    std::string securityTickerString_;
    std::shared_ptr<F2QuoteLineDataModel> quoteLineDataModel_;
    std::shared_ptr<F2QuoteLineCore> quoteLineCore_;
    std::weak_ptr<TarvoTransport> transport_;
    std::shared_ptr<ViewLibDataProvider> provider_;
    std::shared_ptr<ViewData> viewData_;
    std::shared_ptr<CocoaTransactionCallback> transactionCallback_;
    F2WeakList observers_;
    std::map<std::string, Text, std::less<>> texts_;  // every text property by name
    std::vector<std::map<std::string, std::string>> groupMaps_;
    std::map<std::string, std::string> securityMap_;
    double lastPriceValue_;
    double lastPriceChange_ = 0;
    std::uint32_t tradingPeriod_ = 0;
    bool quoteLineStatusKnown_ = false;
};

struct QuoteSecurityModel::Passkey {
private:
    Passkey() = default;
    friend class QuoteSecurityModel;
};
