/*
 * Wraps a list of view parameters and reads or writes them by position rather than by key. A new
 * object starts with six text parameters, and set can replace them with a server's list. Access
 * goes through valueAt and setValueAt, which tolerate a short list or a null entry.
 */
#include "src/portfolios/Model/PrtParameters.h"

#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

const std::string kPrtKeyBenchmarkName = "benchmarkName";
const std::string kPrtKeyBenchmarkLid = "benchmarkLid";
const std::string kPrtKeyAggr1st = "aggr1st";
const std::string kPrtKeyAggr2nd = "aggr2nd";
const std::string kPrtKeySessionId = "sessionId";
const std::string kPrtKeyTimestamp = "timestamp";

}  // namespace

PrtParameters::PrtParameters(const std::string& benchmarkName, const std::string& benchmarkLid) {
    // The order here must match the PARAMETER_KEY position constants, because values are looked up
    // by index; reordering the keys would send a value under the wrong name.
    for (const auto* key : {&kPrtKeyBenchmarkName, &kPrtKeyBenchmarkLid, &kPrtKeyAggr1st, &kPrtKeyAggr2nd,
                            &kPrtKeySessionId, &kPrtKeyTimestamp})
        m_parameters.push_back(TextParameter::createTextParameter(*key, "", "", true, true));
    setValueAt(PARAMETER_KEY_BENCHMARK_NAME_POS, benchmarkName);
    setValueAt(PARAMETER_KEY_BENCHMARK_LID_POS, benchmarkLid);
}

std::shared_ptr<PrtParameters> PrtParameters::create(const std::string& benchmarkName, const std::string& benchmarkLid) {
    return std::make_shared<PrtParameters>(benchmarkName, benchmarkLid);
}

std::shared_ptr<PrtParameters> PrtParameters::create() { return create("Default", ""); }

void PrtParameters::set(const ParameterList& parameters) {
    // Handing the object its own list back changes nothing.
    if (&parameters == &m_parameters) return;
    // Only the list is copied, not the parameters it points to, so a later setValueAt can show
    // through to the list's source. A caller that means to edit passes a deep copy, as
    // F2PrtViewStateModel::refresh does.
    m_parameters = parameters;
}

void PrtParameters::setBenchmark(const std::string& benchmarkLid, const std::string& benchmarkName) {
    setValueAt(PARAMETER_KEY_BENCHMARK_LID_POS, benchmarkLid);
    setValueAt(PARAMETER_KEY_BENCHMARK_NAME_POS, benchmarkName);
}

std::string PrtParameters::valueAt(int position) const {
    // A negative position turns into a huge index, so the single size check below rejects it too:
    // -1 reads as an empty string.
    const auto index = static_cast<std::size_t>(position);
    if (index >= m_parameters.size() || !m_parameters[index]) return {};
    return m_parameters[index]->currentValueString();
}

void PrtParameters::setValueAt(int position, const std::string& value) {
    const auto index = static_cast<std::size_t>(position);
    if (index >= m_parameters.size() || !m_parameters[index]) return;
    try {
        m_parameters[index]->setCurrentValue(value);
    } catch (const KXException& e) {
        // A server parameter of another kind may refuse the text; its value stays.
        KXLOG_ERROR(KXConsoleCategory::LOG, "Portfolio parameter %d refused its value: %s", position, e.reason());
    }
}
