#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/datagrid/viewlib/F2ViewLibViewController.h"

class F2Segue;
class QuoteSecurityModel;

// The movers of an equity index: the view "IMOV TICKERLIST:EQUITYINDEX:<ticker>" on the markets
// application, titled with the index, unsorted; the full list (style 1) or a short form of at most
// 5 rows in each of at most 2 sections (the pad panel's).
class F2QuoteIMOVViewController : public F2ViewLibViewController {
public:
    static constexpr std::int32_t kMarketsApplicationId = 117;
    static constexpr int kFullStyle = 1;
    static constexpr std::uint32_t kShortRows = 5;
    static constexpr std::uint32_t kShortSections = 2;

    // The home-screen movers widget's data for this screen (view key, title, application, ticker,
    // rows, sections); filled by the markets widgets, none until then.
    using WidgetDataMaker = std::function<std::shared_ptr<F2WidgetData>(
        const std::string& viewKey, const std::string& subtitle, std::int32_t appId, const std::string& ticker,
        std::uint32_t rows, std::uint32_t sections)>;
    static void setWidgetDataMaker(WidgetDataMaker maker);

    static std::string viewKeyForModel(const QuoteSecurityModel& model);

    static std::shared_ptr<F2QuoteIMOVViewController> initWithSecurityModel(std::shared_ptr<QuoteSecurityModel> model,
                                                                            const std::shared_ptr<F2UserContext>& userContext,
                                                                            int viewStyle = kFullStyle);
    static std::shared_ptr<F2QuoteIMOVViewController> controllerWithSecurity(std::shared_ptr<QuoteSecurityModel> model,
                                                                             const std::shared_ptr<F2UserContext>& userContext);
    // Pushes the movers of the model's index onto the security app's detail stack.
    static std::shared_ptr<F2Segue> segueWithSecurity(std::shared_ptr<QuoteSecurityModel> model);
    // Over a new model of the ticker.
    static std::shared_ptr<F2QuoteIMOVViewController> controllerWithTicker(const std::string& ticker,
                                                                           const std::shared_ptr<F2UserContext>& userContext);
    // Pushes the movers of the ticker; a segue that lands in the app (requiresDefaultApp) first puts
    // the index's quote screen alone underneath, made by the quote screen maker.
    static std::shared_ptr<F2Segue> segueWithTicker(const std::string& ticker);
    // The quote screen of a ticker, which sits above this library; the security app fills it.
    using QuoteScreenMaker =
        std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<F2UserContext>&, const std::string& ticker)>;
    static void setQuoteScreenMaker(QuoteScreenMaker maker);

    explicit F2QuoteIMOVViewController(const std::shared_ptr<F2UserContext>& userContext);

    std::shared_ptr<F2WidgetData> createWidgetData() override;
    const std::shared_ptr<QuoteSecurityModel>& securityModel() const { return m_securityModel; }

private:
    std::shared_ptr<QuoteSecurityModel> m_securityModel;
};
