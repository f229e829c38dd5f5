/*
 * Runs the request cycle of one portfolio. refresh sends a request through the data provider,
 * which answers through one of the two callbacks at the end. A loaded reply replaces the held one,
 * feeds the view state and is reported to the delegate; its parameters then become the basis of
 * the next request. The chosen sort and the first benchmark received outlive single replies.
 */
#include "src/portfolios/Model/F2PrtViewStateModel.h"

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/portfolios/Model/F2PrtViewStateModelDelegate.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/transport/Communication/Requests/PRT/PrtCloseSessionRequest.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/EmptyTransactionCallback.h"

std::shared_ptr<F2PrtViewStateModel> F2PrtViewStateModel::create(const std::string& viewKey, const std::string& deviceModel) {
    auto model = std::make_shared<F2PrtViewStateModel>(viewKey, deviceModel);
    // This cannot move into the constructor: setDataProvider registers weak_from_this(), which is
    // empty until make_shared has finished.
    model->setDataProvider(ViewLibDataProvider::create());
    return model;
}

F2PrtViewStateModel::F2PrtViewStateModel(std::string viewKey, std::string deviceModel)
    : m_viewKey(std::move(viewKey)), m_deviceModel(std::move(deviceModel)), m_viewState(PrtViewState::create()) {}

F2PrtViewStateModel::~F2PrtViewStateModel() {
    cleanupSession();
    if (m_dataProvider) m_dataProvider->setUiCallback({});
}

void F2PrtViewStateModel::setDataProvider(std::shared_ptr<ViewLibDataProvider> provider) {
    // The old provider is detached first, so a reply it still has under way does not reach this
    // model.
    if (m_dataProvider) m_dataProvider->setUiCallback({});
    m_dataProvider = std::move(provider);
    if (m_dataProvider) m_dataProvider->setUiCallback(weak_from_this());
}

void F2PrtViewStateModel::refresh(bool force) {
    if (!m_dataProvider || m_dataProvider->loading()) return;
    // An age of 0 accepts no stored reply, so a forced refresh goes past the cache; otherwise the
    // limit is m_maxCacheAge, 60 unless changed.
    const int cacheAge = force ? 0 : m_maxCacheAge;
    if (m_viewData) {
        auto parameters = PrtParameters::create();
        // The deep copy keeps the edits below out of the held reply, whose parameters are compared
        // with the next reply's to detect a change.
        parameters->set(f2DeepCopy(m_viewData->parameters()));
        if (m_isRequestBenchmarkSet) parameters->setBenchmark(m_benchmarkLidToRequest, m_benchmarkNameToRequest);
        parameters->clearTimestamp();
        m_dataProvider->startViewAndDataRequestWithParameters(m_viewKey, parameters->get(), m_viewData->version(), kAppId,
                                                              m_deviceModel, cacheAge);
        return;
    }
    m_isRequestBenchmarkSet = false;
    m_dataProvider->startViewAndDataRequest(m_viewKey, kAppId, m_deviceModel, cacheAge);
}

void F2PrtViewStateModel::setBenchmarkToRequest(const std::string& benchmarkLid, const std::string& benchmarkName) {
    m_benchmarkLidToRequest = benchmarkLid;
    m_benchmarkNameToRequest = benchmarkName;
    m_isRequestBenchmarkSet = true;
}

void F2PrtViewStateModel::defaultBenchmarkLid(std::string& lid, std::string& name) const {
    lid = m_defaultBenchmarkLid;
    name = m_defaultBenchmarkName;
}

void F2PrtViewStateModel::sortHoldings() {
    // Does nothing until a column has been chosen.
    if (m_viewState && m_sortHoldingsColumn) m_viewState->sortHoldings(*m_sortHoldingsColumn, m_sortHoldingsDescending);
}

void F2PrtViewStateModel::sortHoldingsByColumn(const std::string& columnDescription, bool descending) {
    // The choice is stored, not just applied, so that later replies are sorted the same way.
    m_sortHoldingsColumn = columnDescription;
    m_sortHoldingsDescending = descending;
    sortHoldings();
}

void F2PrtViewStateModel::cleanupSession() {
    // There is no session to close until a reply with parameters has arrived.
    if (!m_viewState || m_viewState->awaitingData_ || !m_viewState->hasParameters_ || !m_viewState->parameters_) return;
    const std::string sessionId = m_viewState->parameters_->sessionId();
    if (sessionId.empty()) return;
    if (auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME)) {
        try {
            // Nobody waits for the outcome, hence the empty callback. The destructor also comes
            // through here, and a KXException leaving a destructor would end the program, so it is
            // caught and logged.
            manager->startTransaction(PrtCloseSessionRequest::create(sessionId), EmptyTransactionCallback::create(), false, false,
                                      true, true, 3000);
        } catch (const KXException& e) {
            KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "Portfolio session close did not start: %s", e.reason());
        }
    }
    // With the id gone, a second call stops at the empty check above and does not close the same
    // session again.
    m_viewState->parameters_->clearSessionId();
}

void F2PrtViewStateModel::dataProviderLoadedViewData(ViewLibDataProvider& provider, const std::shared_ptr<ViewData>& viewData,
                                                     double timestamp, bool transactionComplete) {
    (void)provider;
    if (!viewData) return;
    // Taken before m_viewData is replaced, for the comparison at the end. On the first reply it
    // holds the built-in values with an empty list id, so a reply with list id "B1" counts as
    // changed.
    auto previous = PrtParameters::create();
    if (m_viewData) previous->set(m_viewData->parameters());
    m_viewData = viewData;
    m_viewState->awaitingData_ = false;
    if (viewData->tableModels().empty() || !viewData->tableModels().front()) return;

    m_tableDataModel = viewData->tableModels().front();
    m_viewState->setTableDataModel(m_tableDataModel);
    auto parameters = PrtParameters::create();
    parameters->set(viewData->parameters());
    m_viewState->setParameters(parameters);
    // Each reply brings a new table, so the sort is applied again, before the delegate is told.
    if (m_sortHoldingsColumn && !m_sortHoldingsColumn->empty()) sortHoldings();
    // Latched once: later replies may carry the benchmark the user asked for, which must not
    // replace the portfolio's own default.
    if (!m_receivedDefaultBenchmark) {
        m_defaultBenchmarkLid = parameters->benchmarkLid();
        m_defaultBenchmarkName = parameters->benchmarkName();
        m_receivedDefaultBenchmark = true;
        KXLOG_DEBUG(KXConsoleCategory::FRAMEWORK, "Received Default Benchmark: [lid: %s] [name: %s]", m_defaultBenchmarkLid.c_str(),
                    m_defaultBenchmarkName.c_str());
    }
    KXLOG_DEBUG(KXConsoleCategory::FRAMEWORK,
                "Parameters = [benchmark name: %s] [benchmark lid: %s] [aggregation 1: %s] [aggregation 2: %s] [session: %s] "
                "[timestamp: %s]",
                parameters->benchmarkName().c_str(), parameters->benchmarkLid().c_str(), parameters->firstAggregation().c_str(),
                parameters->secondAggregation().c_str(), parameters->sessionId().c_str(), parameters->timestamp().c_str());
    // The benchmark is compared by list id alone; a different name with the same id is no change.
    const bool changed = parameters->benchmarkLid() != previous->benchmarkLid() ||
                         parameters->firstAggregation() != previous->firstAggregation() ||
                         parameters->secondAggregation() != previous->secondAggregation();
    if (auto delegate = m_delegate.lock()) delegate->prtViewStateModelRefreshSucceeded(*this, transactionComplete, changed, timestamp);
}

void F2PrtViewStateModel::dataProviderLoadingFailedWithType(ViewLibDataProvider& provider, std::int32_t type,
                                                            const std::string& reason) {
    (void)provider;
    // The held reply and view state are left alone, so the last good data stays available after a
    // failure.
    if (auto delegate = m_delegate.lock()) delegate->prtViewStateModelRefreshFailed(*this, reason, type);
}
