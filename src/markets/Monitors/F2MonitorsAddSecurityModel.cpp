/*
 * Checks whether the monitor's list takes new securities and passes additions to a
 * PrambleWriterCore, whose answers return through the callbacks at the end and go on to the
 * delegate. Both halves depend on m_validSources: until a reply or setValidSources fills it,
 * addSecurities refuses, so the filter has to be known first. The delegate is held weakly, and an
 * answer that finds it gone is dropped.
 */
#include "src/markets/Monitors/F2MonitorsAddSecurityModel.h"

#include <algorithm>

#include "src/dataservices/Pramble/PrambleWriterCore.h"

std::shared_ptr<F2MonitorsAddSecurityModel> F2MonitorsAddSecurityModel::create(
    std::shared_ptr<F2DataRequester> requester, std::weak_ptr<F2MonitorsAddSecurityModelDelegate> delegate, std::optional<std::string> lid) {
    auto model = std::make_shared<F2MonitorsAddSecurityModel>(std::move(delegate), std::move(lid));
    // The writer is handed the finished model, which the constructor could not supply. Without a
    // requester there is no writer, and addSecurities answers kNotSupportedMessage.
    if (requester) model->m_prambleWriterCore = PrambleWriterCore::create(std::move(requester), model, kWriterAppName);
    return model;
}

F2MonitorsAddSecurityModel::F2MonitorsAddSecurityModel(std::weak_ptr<F2MonitorsAddSecurityModelDelegate> delegate,
                                                       std::optional<std::string> lid)
    : m_delegate(std::move(delegate)), m_lid(std::move(lid)) {}

void F2MonitorsAddSecurityModel::getSourcesFilter() {
    if (m_validSources) {
        if (auto delegate = m_delegate.lock()) delegate->didGetSourcesFilter(*m_validSources);
        return;
    }
    if (m_prambleWriterCore) m_prambleWriterCore->requestPutSecuritiesFilter();
}

void F2MonitorsAddSecurityModel::addSecurities(const std::vector<std::string>& securities) {
    auto delegate = m_delegate.lock();
    if (!isLidValid() || !m_prambleWriterCore) {
        if (delegate) delegate->didFailToAddSecurity(kNotSupportedMessage);
        return;
    }
    // Comes before the put, so the delegate hears of the request ahead of its outcome.
    if (delegate) delegate->requestedAddSecurities(securities);
    m_prambleWriterCore->putSecurities(securities, *m_lid);
}

bool F2MonitorsAddSecurityModel::isValidSource(const std::string& source) const {
    return m_validSources && std::find(m_validSources->begin(), m_validSources->end(), source) != m_validSources->end();
}

bool F2MonitorsAddSecurityModel::isLidValid() const {
    if (!m_lid) return false;
    // "abc:12" gives the source "abc". Without a ":" find returns npos and the whole id is
    // compared.
    return isValidSource(m_lid->substr(0, m_lid->find(':')));
}

void F2MonitorsAddSecurityModel::PrambleWriterCoreDidPutSecuritiesForLID(PrambleWriterCore&, const std::string&,
                                                                         const std::vector<std::string>& securities) {
    if (auto delegate = m_delegate.lock()) delegate->didAddSecurities(securities);
}

void F2MonitorsAddSecurityModel::PrambleWriterCoreDidGetSecuritiesFilter(PrambleWriterCore&, const platform::Value& sources) {
    std::vector<std::string> list;
    if (const auto* items = sources.arrayPtr()) {
        for (const auto& item : *items) {
            if (item.string()) list.push_back(*item.string());
        }
    }
    // A reply that is not an array stores an empty list rather than none, so later
    // getSourcesFilter calls answer from it without a new request.
    m_validSources = list;
    if (auto delegate = m_delegate.lock()) delegate->didGetSourcesFilter(list);
}

void F2MonitorsAddSecurityModel::PrambleWriterCoreDidFailToPutSecurities(PrambleWriterCore&) {
    if (auto delegate = m_delegate.lock()) delegate->didFailToAddSecurity(kCouldNotAddMessage);
}

// Leaves m_validSources alone: if it is still unset, the next getSourcesFilter asks again.
void F2MonitorsAddSecurityModel::PrambleWriterCoreDidNotGetSecuritiesFilter(PrambleWriterCore&) {}
