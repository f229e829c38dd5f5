/*
 * Holds two benchmark pairs, the portfolio's default and the selected one, plus a flag saying
 * whether the default is in force. Replies fill the pairs silently through updateWithModel, while
 * choices made through the setters change the flag and tell the delegate.
 */
#include "src/portfolios/Model/F2PRTSelectedBenchmarkModel.h"

#include "src/portfolios/Model/F2PRTSelectedBenchmarkModelDelegate.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"

std::shared_ptr<F2PRTSelectedBenchmarkModel> F2PRTSelectedBenchmarkModel::create(
    std::weak_ptr<F2PRTSelectedBenchmarkModelDelegate> delegate) {
    return std::make_shared<F2PRTSelectedBenchmarkModel>(std::move(delegate));
}

F2PRTSelectedBenchmarkModel::F2PRTSelectedBenchmarkModel(std::weak_ptr<F2PRTSelectedBenchmarkModelDelegate> delegate)
    : m_delegate(std::move(delegate)) {}

void F2PRTSelectedBenchmarkModel::updateWithModel(const F2PrtViewStateModel& model) {
    std::string defaultLid, defaultName;
    model.defaultBenchmarkLid(defaultLid, defaultName);
    std::string lid, name;
    if (const auto& state = model.viewState(); state && state->parameters_) {
        lid = state->parameters_->benchmarkLid();
        name = state->parameters_->benchmarkName();
    }
    // All four are cleared first, so a pair absent from this reply does not linger from the last
    // one. m_defaultSelected stays as it was: a pair taken from a reply is not a choice.
    m_defaultBenchmarkLid.reset();
    m_defaultBenchmarkName.reset();
    m_selectedBenchmarkLid.reset();
    m_selectedBenchmarkName.reset();
    if (!defaultLid.empty() && !defaultName.empty()) {
        m_defaultBenchmarkLid = defaultLid;
        m_defaultBenchmarkName = defaultName;
    }
    if (!lid.empty() && !name.empty()) {
        m_selectedBenchmarkLid = lid;
        m_selectedBenchmarkName = name;
    }
}

void F2PRTSelectedBenchmarkModel::setSelectedBenchmark(const std::optional<std::string>& lid, const std::optional<std::string>& name) {
    if (!lid || !name) {
        clearSelectedBenchmark();
        return;
    }
    // Repeating the current choice is silent. While the default is in force the same pair still
    // goes through, because a reply may have filled it in without anyone choosing it.
    if (!m_defaultSelected && lid == m_selectedBenchmarkLid && name == m_selectedBenchmarkName) return;
    m_selectedBenchmarkLid = lid;
    m_selectedBenchmarkName = name;
    m_defaultSelected = false;
    if (auto delegate = m_delegate.lock()) delegate->benchmarksModelDidSelect(*this, *lid, *name);
}

void F2PRTSelectedBenchmarkModel::clearSelectedBenchmark() {
    m_selectedBenchmarkLid.reset();
    m_selectedBenchmarkName.reset();
    m_defaultSelected = true;
    if (auto delegate = m_delegate.lock()) delegate->benchmarksModelDidSelectDefault();
}

bool F2PRTSelectedBenchmarkModel::isDefaultSelected() const {
    // Half a pair counts as no selection, whatever the flag says.
    if (!m_selectedBenchmarkLid || !m_selectedBenchmarkName) return true;
    return m_defaultSelected;
}
