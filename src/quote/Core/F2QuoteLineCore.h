#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/quote/API/F2QuoteLineCoreServiceDelegate.h"

class F2DataRequester;
class F2QuoteLineCoreDelegate;
class F2QuoteLineCoreService;
class KXATarvoManager;
class TarvoTransport;

// The quote line of one ticker for a client: `refreshQuoteLineData` asks the service, and every
// outcome reaches the delegate on the main thread, asynchronously and in order. Errors are not
// passed on; the core logs them at WARN in QUOTE ("Error: %@"), except transport failures (1) and
// missing offline data (4), which are routine.
class F2QuoteLineCore : public F2QuoteLineCoreServiceDelegate, public std::enable_shared_from_this<F2QuoteLineCore> {
public:
    // The data requester of the quote line for a user: its offline copies in the key-value database
    // context 5.
    static std::shared_ptr<F2DataRequester> makeDataRequester(std::shared_ptr<TarvoTransport> transport,
                                                              const std::shared_ptr<KXATarvoManager>& tarvoManager);

    // initWithUserContext:tickerString: with what the user context would hand over.
    static std::shared_ptr<F2QuoteLineCore> create(std::shared_ptr<F2DataRequester> requester, std::string tickerString);

    const std::string& tickerString() const { return tickerString_; }
    void setDelegate(std::weak_ptr<F2QuoteLineCoreDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<F2QuoteLineCoreService>& service() const { return service_; }

    void refreshQuoteLineData();

    // F2QuoteLineCoreServiceDelegate.
    void quoteLineCoreServiceDidGetDataModel(F2QuoteLineCoreService& service,
                                             const std::shared_ptr<F2QuoteLineDataModel>& model,
                                             const std::string& tickerString,
                                             std::optional<platform::Date> requestDate) override;
    void quoteLineCoreServiceDidNotGetDataModel(F2QuoteLineCoreService& service) override;
    void quoteLineCoreServiceDidEncounterError(F2QuoteLineCoreService& service, const std::string& error,
                                               int failCode) override;

    struct Passkey;
    F2QuoteLineCore(const Passkey&, std::string tickerString);
    ~F2QuoteLineCore() override;

private:
    const std::string tickerString_;
    std::shared_ptr<F2QuoteLineCoreService> service_;
    std::weak_ptr<F2QuoteLineCoreDelegate> delegate_;
};

struct F2QuoteLineCore::Passkey {
private:
    Passkey() = default;
    friend class F2QuoteLineCore;
};
