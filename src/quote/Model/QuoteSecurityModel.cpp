/*
 * Keeps the quote of one security as named texts in one map and tells observers when a reply has
 * changed it. The factories build the object and then run start, which connects the view provider,
 * sets the security with its label maps, sends the first requests and last of all makes the quote
 * line core. View rows find their property through the label maps and setValueForKey, while the
 * transaction's fields are written straight under their names. A quote line reply is kept as a
 * whole model beside the map. The derived getters work from this stored state at each call and
 * cache nothing.
 */
#include "src/quote/Model/QuoteSecurityModel.h"

#include <cfloat>
#include <cstdio>
#include <utility>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/Utility/CommandParserUtils.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/RowGroup.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/quote/API/QuoteRequest.h"
#include "src/quote/API/QuoteResponse.h"
#include "src/quote/API/QuoteText.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModelObserver.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

namespace {

// The constructor enters each of these names in texts_ without a value. A name left out here is
// unknown to setValueForKey, which drops its value, so a new view property needs an entry here as
// well as in a label map.
constexpr const char* kQuoteTextProperties[] = {
    "lastPrice", "absoluteChange", "percentageChange", "todaysHigh", "todaysLow", "todaysVolume", "lastUpdate",
    "fiftyTwoWeekHigh", "fiftyTwoWeekLow", "fiftyTwoWeekHighDate", "fiftyTwoWeekLowDate", "price2Earnings",
    "fiftyTwoWeekReturn", "marketCap", "securityType", "securityName", "securityShortName", "securityDescription",
    "securityLastPrice", "securityOpen", "securityTime", "tradingPeriodName", "displayFormat", "displayMaxDP",
    "displayMinDP", "lastPricePreSession", "netChangePreSession", "percentChangePreSession", "volumePreSession",
    "lastPricePostSession", "netChangePostSession", "percentChangePostSession", "volumePostSession",
    "lastUpdateTimeAllSessions", "kestrolanUniqueId"};

// Text getters return references, so the answer for an unknown name must outlive the call; a
// static empty text does.
const QuoteSecurityModel::Text& quoteNoText() {
    static const QuoteSecurityModel::Text none;
    return none;
}

const std::map<std::string, std::string>& quoteNoMap() {
    static const std::map<std::string, std::string> none;
    return none;
}

// The format must take exactly one double. A result longer than 63 characters is cut, not overrun.
std::string quoteFormat(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// DBL_MIN, the smallest positive normal double, marks that no price has been seen yet;
// setLastPrice tests for it.
QuoteSecurityModel::QuoteSecurityModel(const Passkey&) : lastPriceValue_(DBL_MIN) {
    for (const char* name : kQuoteTextProperties) texts_.emplace(name, std::nullopt);
}

// Without both the transport and the manager the requester stays null; the transport is still
// passed on.
QuoteSecurityModel::Services QuoteSecurityModel::servicesFor(const std::shared_ptr<TarvoTransport>& transport,
                                                             const std::shared_ptr<KXATarvoManager>& tarvoManager) {
    Services services;
    services.transport = transport;
    if (transport && tarvoManager) services.quoteLineRequester = F2QuoteLineCore::makeDataRequester(transport, tarvoManager);
    return services;
}

std::shared_ptr<QuoteSecurityModel> QuoteSecurityModel::create(const std::string& tickerString, Services services) {
    return create(SecurityTicker::parseTicker(tickerString), std::move(services));
}

// Two steps are needed because start calls shared_from_this, which works only once a shared_ptr
// owns the object, so not inside the constructor.
std::shared_ptr<QuoteSecurityModel> QuoteSecurityModel::create(const SecurityTicker& ticker, Services services) {
    auto model = std::make_shared<QuoteSecurityModel>(Passkey());
    model->start(ticker, std::move(services));
    return model;
}

// The order matters: requestData uses both the provider and security_, and makeRequest does
// nothing until transport_ is set, so all three come before the first request.
void QuoteSecurityModel::start(const SecurityTicker& ticker, Services services) {
    auto self = std::static_pointer_cast<QuoteSecurityModel>(shared_from_this());
    provider_ = ViewLibDataProvider::create();
    provider_->setUiCallback(self);
    setSecurity(CommandParserUtils::getSecurity(ticker));
    transport_ = std::move(services.transport);
    makeRequest();
    quoteLineCore_ = F2QuoteLineCore::create(std::move(services.quoteLineRequester), ticker.display());
    quoteLineCore_->setDelegate(self);
}

// The provider and the transaction callback are shared objects that others may still hold, so both
// are detached from this model before it goes.
QuoteSecurityModel::~QuoteSecurityModel() {
    if (provider_) provider_->setUiCallback({});
    if (transactionCallback_) transactionCallback_->deRegisterTarget();
}

// Needs the model to be owned by a shared_ptr already, because the delayed request below takes a
// weak reference to it.
void QuoteSecurityModel::setSecurity(const std::shared_ptr<Security>& security) {
    securityTickerString_ = security->kxTicker();
    security_ = security;
    // Labels of the rows in unnamed groups. "Mkt Cap" stands here and in the third group map, both
    // leading to marketCap, so the row applied last wins.
    securityMap_ = {{"SECURITY_TYPE", "securityType"}, {"Name", "securityName"},         {"Short Name", "securityShortName"},
                    {"Description", "securityDescription"}, {"Last", "securityLastPrice"}, {"Open", "securityOpen"},
                    {"Time", "securityTime"},               {"Mkt Cap", "marketCap"}};
    // The position in this list is the position of the row group in the table. The same label can
    // mean different things by group: "High" is todaysHigh in the second and fiftyTwoWeekHigh in
    // the third.
    groupMaps_ = {
        {{"Last", "lastPrice"}, {"Net Chg", "absoluteChange"}, {"% Chg", "percentageChange"}},
        {{"High", "todaysHigh"}, {"Low", "todaysLow"}, {"Volume", "todaysVolume"}, {"Time", "lastUpdate"}},
        {{"High", "fiftyTwoWeekHigh"}, {"Low", "fiftyTwoWeekLow"}, {"HighDate", "fiftyTwoWeekHighDate"},
         {"LowDate", "fiftyTwoWeekLowDate"}, {"P/E", "price2Earnings"}, {"Return", "fiftyTwoWeekReturn"},
         {"Mkt Cap", "marketCap"}},
    };
    // The weak reference keeps the waiting task from holding the model alive; if its owner lets go
    // within the delay, the task does nothing.
    std::weak_ptr<QuoteSecurityModel> weakSelf = std::static_pointer_cast<QuoteSecurityModel>(shared_from_this());
    platform::dispatch::Queue::main()->after(kSecondRequestDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->makeRequest();
    });
}

void QuoteSecurityModel::makeRequest() {
    auto transport = transport_.lock();
    if (transport && transport->isReadyForRequests()) requestData(false);
}

// Sends two independent requests: a ticker refused by the view parameter is logged and the
// transaction is still tried. Forcing sets the view's cache age to 0 and turns the transaction's
// third argument to false.
void QuoteSecurityModel::requestData(bool force) {
    KXLOG_INFO(KXConsoleCategory::QUOTE, "requestData: %s force: %d", securityTickerString_.c_str(), force ? 1 : 0);
    const int age = force ? 0 : kMaxCacheAge;
    const std::string deviceModel = platform::Device::current().model();
    // Once a view has arrived it is asked for again directly, with no new parameter. A null view
    // in a later reply clears viewData_ and leads back to the first form of request.
    if (viewData_) {
        provider_->startDataRequest(viewData_, kViewAppId, deviceModel, age);
    } else {
        auto parameter = TextParameter::createTextParameter("security", "", "", true, true);
        try {
            parameter->setCurrentValue(security_->kxTicker());
            provider_->startViewRequestWithParameters(kViewKey, {parameter}, kParameterVersion, kViewAppId, deviceModel,
                                                      age);
        } catch (const KXException& e) {
            KXLOG_WARN(KXConsoleCategory::QUOTE, "requestData: the ticker is not a valid parameter: %s", e.what());
        }
    }

    auto request = QuoteRequest::createQuoteRequest(security_);
    // When no request can be made for this security, only the view request above has gone out.
    if (!request) return;
    // Made at the first request and reused by the later ones, so the destructor has a single
    // target to deregister.
    if (!transactionCallback_) {
        transactionCallback_ = CocoaTransactionCallback::create(
            std::static_pointer_cast<QuoteSecurityModel>(shared_from_this()), &QuoteSecurityModel::onQuoteTransResponse,
            false);
    }
    try {
        TransactionManager::getInstance()->startTransaction(request, transactionCallback_, !force, true, true, true, 0);
    } catch (const KXException& e) {
        KXLOG_INFO(KXConsoleCategory::QUOTE, "requestData: no transaction layer: %s", e.what());
    }
}

// The first requests in start go out before the core exists, hence the test.
void QuoteSecurityModel::requestQuoteLineData() {
    if (quoteLineCore_) quoteLineCore_->refreshQuoteLineData();
}

void QuoteSecurityModel::addObserver(const std::shared_ptr<platform::Object>& observer) {
    if (observer && !observers_.containsObject(observer)) observers_.addObject(observer);
}

void QuoteSecurityModel::removeObserver(const std::shared_ptr<platform::Object>& observer) {
    observers_.removeObject(observer);
}

void QuoteSecurityModel::removeObserver(const platform::Object* observer) { observers_.removeObject(observer); }

template <class Call>
void QuoteSecurityModel::notify(Call call) {
    // Observers are called one after another on the caller's stack, so state must be complete
    // before notify is called.
    for (const auto& observer : observers_.arrayOf<QuoteSecurityModelObserver>()) call(*observer);
}

// The reference stays good while the model lives, but the text behind it changes with the next
// reply; copy it to keep the old value.
const QuoteSecurityModel::Text& QuoteSecurityModel::text(const std::string& propertyName) const {
    const auto found = texts_.find(propertyName);
    return found == texts_.end() ? quoteNoText() : found->second;
}

// Stores the text as given and tracks its number separately. An absent price counts as 0.
void QuoteSecurityModel::setLastPrice(const Text& lastPrice) {
    texts_["lastPrice"] = lastPrice;
    // Thousands separators would stop the number at the first comma ("1,234.50" read as 1).
    const double value = lastPrice ? QuoteText::leadingNumber(QuoteText::removingAll(*lastPrice, ",")) : 0;
    // The first price has nothing to compare with and leaves the change at 0. With "1,234.50"
    // followed by "1,236.00" the change becomes 1.5.
    if (lastPriceValue_ > DBL_MIN) lastPriceChange_ = value - lastPriceValue_;
    lastPriceValue_ = value;
}

// The last price is handled first because writing its text alone would leave lastPriceValue_ and
// lastPriceChange_ behind.
void QuoteSecurityModel::setValueForKey(const std::string& propertyName, const std::string& value) {
    if (propertyName == "lastPrice") {
        setLastPrice(value);
        return;
    }
    auto found = texts_.find(propertyName);
    if (found == texts_.end()) return;
    found->second = value;
    if (propertyName == "securityName") security_->setName(value);
}

void QuoteSecurityModel::dataProviderLoadedViewData(ViewLibDataProvider&, const std::shared_ptr<ViewData>& viewData,
                                                    double timestamp, bool transactionComplete) {
    // Kept even when the view holds no tables, since the next request is made from it.
    viewData_ = viewData;
    if (viewData && !viewData->tableModels().empty()) {
        // The texts are in place before either call to the observers: applyViewData sends
        // observedObjectDidChange, then modelDataLoadCompleted follows.
        applyViewData(*viewData);
        notify([&](QuoteSecurityModelObserver& o) { o.modelDataLoadCompleted(transactionComplete, timestamp); });
    }
    const std::string when = platform::Value(platform::Date{timestamp}).description();
    if (transactionComplete)
        KXLOG_INFO(KXConsoleCategory::QUOTE, "requestComplete: %s timestamp: %s", securityTickerString_.c_str(), when.c_str());
    else
        KXLOG_INFO(KXConsoleCategory::QUOTE, "requestCached: %s timestamp: %s", securityTickerString_.c_str(), when.c_str());
}

// Reads only the first table, so the caller must have checked that the list of tables is not
// empty.
void QuoteSecurityModel::applyViewData(const ViewData& viewData) {
    const TableDataModel& table = *viewData.tableModels().front();
    const auto& rows = table.rows();
    // Gives a half-open range. With 10 rows, a group starting at 8 with 5 rows gives 8 to 10, and
    // one starting at 12 gives the empty range 10 to 10. A negative start counts as 0, a negative
    // count as no rows.
    const auto rowRange = [&](const RowGroup& group) {
        // The group's range as the rows hold it: the server's counts never reach past the rows.
        const std::size_t start = group.startRow() < 0 ? 0 : std::min<std::size_t>(group.startRow(), rows.size());
        const std::size_t count = group.numRows() < 0 ? 0 : static_cast<std::size_t>(group.numRows());
        return std::make_pair(start, std::min(rows.size(), start + count));
    };
    const auto& groups = table.rowGroups();
    // The index counts null and unnamed groups too, so it is the place in the table, not the
    // number of named groups met, that selects the map.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i]) continue;
        const RowGroup& group = *groups[i];
        const auto [begin, end] = rowRange(group);
        // Rows without a group name describe the security itself: the first cell is the label, the
        // second the value, and labels missing from securityMap_ are passed over silently.
        if (group.name().empty()) {
            for (std::size_t r = begin; r < end; ++r) {
                if (!rows[r]) continue;
                const auto& cells = rows[r]->dataCells();
                if (cells.size() < 2 || !cells[0] || !cells[1] || cells[0]->displayString().empty()) continue;
                const std::string& label = cells[0]->displayString();
                // A copy, because the description is changed before it is stored.
                std::string value = cells[1]->displayString();
                if (label == "Description") value = QuoteText::collapseDoubleSpaces(std::move(value));
                if (auto found = securityMap_.find(label); found != securityMap_.end()) setValueForKey(found->second, value);
            }
            continue;
        }
        // A named group beyond the third has no map: its rows are not the quote's.
        if (i >= groupMaps_.size()) continue;
        const auto& map = groupMaps_[i];
        bool seenOn = false;
        for (std::size_t r = begin; r < end; ++r) {
            if (!rows[r]) continue;
            const auto& cells = rows[r]->dataCells();
            if (cells.size() < 2 || !cells[0] || !cells[1]) continue;
            const std::string& label = cells[0]->displayString();
            const std::string& value = cells[1]->displayString();
            // Wholly blank rows are skipped quietly; a value without a label goes on and ends up
            // in the debug log.
            if (label.empty() && value.empty()) continue;
            auto found = map.find(label);
            // The two 52-week dates share the label "on" and are told apart by order: the first
            // such row is the date of the high, later ones that of the low. In the other groups
            // the map has neither key, so the row is logged as unhandled.
            if (found == map.end() && label == "on") {
                found = map.find(seenOn ? "LowDate" : "HighDate");
                seenOn = true;
            }
            if (found != map.end()) setValueForKey(found->second, value);
            else KXLOG_DEBUG(KXConsoleCategory::LOG, "WARNING - unhandled key %s", label.c_str());
        }
    }
    // Sent once after all rows, so observers don't see a half-applied table.
    notify([&](QuoteSecurityModelObserver& o) { o.observedObjectDidChange(*this); });
}

// Texts and viewData_ from earlier replies stay, so observers can go on showing the last quote.
void QuoteSecurityModel::dataProviderLoadingFailedWithType(ViewLibDataProvider&, std::int32_t type,
                                                           const std::string& reason) {
    KXLOG_INFO(KXConsoleCategory::QUOTE, "reason: %s", reason.c_str());
    notify([&](QuoteSecurityModelObserver& o) { o.modelDataLoadFailedWithFailType(type); });
    KXLOG_INFO(KXConsoleCategory::QUOTE, "requestFailed: %s reason: %s type: %d", securityTickerString_.c_str(),
               reason.c_str(), static_cast<int>(type));
}

void QuoteSecurityModel::onQuoteTransResponse(const std::shared_ptr<CocoaTransactionResult>& result) {
    // Off the main queue the reply is passed on to it, as the texts and observers belong to the
    // main thread. The task holds the result but only a weak reference to the model, so a model
    // released meanwhile ignores the reply.
    if (!platform::dispatch::Queue::main()->isCurrent()) {
        std::weak_ptr<QuoteSecurityModel> weakSelf = std::static_pointer_cast<QuoteSecurityModel>(shared_from_this());
        platform::dispatch::Queue::main()->async([weakSelf, result] {
            if (auto self = weakSelf.lock()) self->onQuoteTransResponse(result);
        });
        return;
    }
    const auto transaction = result ? result->getTransactionResult() : nullptr;
    // A failed transaction, or a reply of another type, ends here without a word to the observers;
    // the session texts keep their earlier values.
    if (!transaction || transaction->getErrorCode() != 0) return;
    const auto response = std::dynamic_pointer_cast<QuoteResponse>(transaction->getResponse());
    if (!response) return;
    applyQuoteResponse(*response);
}

void QuoteSecurityModel::applyQuoteResponse(const QuoteResponse& response) {
    // These numbers are what tradingPeriodNameString switches on. 4 stands for any other code and
    // makes it fall back to the name the server sent.
    switch (response.tradingPeriodCode) {
        case QuoteResponse::PeriodPre: tradingPeriod_ = 0; break;
        case QuoteResponse::PeriodPost: tradingPeriod_ = 1; break;
        case QuoteResponse::PeriodTrading: tradingPeriod_ = 2; break;
        case QuoteResponse::PeriodClosed: tradingPeriod_ = 3; break;
        default: tradingPeriod_ = 4; break;
    }
    const std::pair<const char*, const std::string*> fields[] = {
        {"tradingPeriodName", &response.PR288},        {"displayFormat", &response.PR947},
        {"displayMaxDP", &response.PR949},             {"displayMinDP", &response.PR948},
        {"lastPricePreSession", &response.PR122},      {"netChangePreSession", &response.PX025},
        {"percentChangePreSession", &response.PX030},  {"volumePreSession", &response.PR128},
        {"lastPricePostSession", &response.PR123},     {"netChangePostSession", &response.PX026},
        {"percentChangePostSession", &response.PX029}, {"volumePostSession", &response.PR129},
        {"lastUpdateTimeAllSessions", &response.PX184}, {"kestrolanUniqueId", &response.ID059},
    };
    // Text that is not valid UTF-8 is stored as empty rather than absent, so after a reply each of
    // these properties has a value.
    for (const auto& [name, value] : fields) texts_[name] = SafeDisplayText::isValidUtf8(*value) ? *value : std::string();
    notify([&](QuoteSecurityModelObserver& o) { o.observedObjectDidChange(*this); });
}

void QuoteSecurityModel::quoteLineCoreDidGetDataModel(F2QuoteLineCore&, const std::shared_ptr<F2QuoteLineDataModel>& model,
                                                      std::optional<platform::Date> requestDate) {
    // An invalid model doesn't replace a good one from before. The status still becomes known and
    // the observers are still told, so they must ask isQuoteLineDataAvailable whether there is
    // data.
    if (model && model->isValid()) quoteLineDataModel_ = model;
    quoteLineStatusKnown_ = true;
    const bool hasDate = requestDate.has_value();
    const double seconds = hasDate ? requestDate->secondsSince1970 : 0;
    notify([&](QuoteSecurityModelObserver& o) { o.quoteLineDataLoadCompleted(hasDate, seconds); });
}

// Leaves the stored model and quoteLineStatusKnown_ as they were; a failure alone doesn't make the
// status known.
void QuoteSecurityModel::quoteLineCoreDidNotGetDataModel(F2QuoteLineCore&) {
    notify([&](QuoteSecurityModelObserver& o) { o.quoteLineDataLoadFailedWithFailType(1); });
}

// An absent type compares unequal to the text, so the answer is false until the view has delivered
// one.
bool QuoteSecurityModel::isIndex() const { return securityType() == std::optional<std::string>("EQUITY_INDEX"); }

// Removes the words wherever they occur: "ABC US Equity" becomes "ABC US". A key with another
// ending is returned unchanged.
std::string QuoteSecurityModel::tickerWithoutYellowKey() const {
    return QuoteText::removingAll(QuoteText::removingAll(security_->parsekeyable(), " Index"), " Equity");
}

// Prefers the "parseKey" of the quote line's identity and falls back to the security's own key
// when there is no model, no identity or no text under that name.
std::string QuoteSecurityModel::normalisedTicker() const {
    if (quoteLineDataModel_ && quoteLineDataModel_->securityIdentity()) {
        const platform::Value* parseKey = quoteLineDataModel_->securityIdentity()->find("parseKey");
        if (parseKey && parseKey->isString() && *parseKey->string() != security_->parsekeyable()) return *parseKey->string();
    }
    return security_->parsekeyable();
}

// Large volumes are shortened to two decimals: "2,345,678" gives "2.35MLN" and "1,234,567,890"
// gives "1.23BLN". At 999,999 or less the server's text is returned as it came, separators
// included, or none if absent.
QuoteSecurityModel::Text QuoteSecurityModel::todaysVolumeString() const {
    const Text& volume = todaysVolume();
    // As for the last price, a thousands separator must not end the number.
    const double v = volume ? QuoteText::leadingNumber(QuoteText::removingAll(*volume, ",")) : 0;
    // The largest unit is tested first, since a volume in the trillions would pass the smaller
    // limits as well.
    if (v > 999999999999.9) return quoteFormat("%0.2lfTRI", v / 1e12);
    if (v > 999999999.9) return quoteFormat("%0.2lfBLN", v / 1e9);
    if (v > 999999.9) return quoteFormat("%0.2lfMLN", v / 1e6);
    return volume;
}

std::string QuoteSecurityModel::tradingPeriodNameString() const {
    switch (tradingPeriod_) {
        case 0: return "Pre Market";
        case 1: return "Post Market";
        case 2: return "Market Open";
        case 3: return "Market Closed";
        default: return QuoteText::trimmed(tradingPeriodName().value_or(""));
    }
}

// Removes "N.A." from the text and trims what is left; if nothing remains the result is none, so
// callers need not test for a blank time.
QuoteSecurityModel::Text QuoteSecurityModel::tradingTimeString() const {
    const Text& time = lastUpdateTimeAllSessions();
    if (!time) return std::nullopt;
    std::string left = QuoteText::trimmed(QuoteText::removingAll(*time, "N.A."));
    if (left.empty()) return std::nullopt;
    return left;
}

bool QuoteSecurityModel::isQuoteLineDataAvailable() const { return quoteLineDataModel_ && quoteLineDataModel_->isValid(); }

// Within a group the names follow the sorted labels, not the order written in setSecurity: group 0
// gives percentageChange, lastPrice, absoluteChange. Properties found only in securityMap_ are not
// included.
std::vector<std::string> QuoteSecurityModel::keys() const {
    std::vector<std::string> names;
    for (const auto& map : groupMaps_)
        for (const auto& [label, name] : map) names.push_back(name);
    return names;
}

// An index past the end gets the shared empty map, so callers may loop over the result without
// checking the index.
const std::map<std::string, std::string>& QuoteSecurityModel::mapForGroup(std::size_t index) const {
    return index < groupMaps_.size() ? groupMaps_[index] : quoteNoMap();
}
