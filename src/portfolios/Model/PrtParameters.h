#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

// Positions of the six view parameters of a portfolio view.
inline constexpr int PARAMETER_KEY_BENCHMARK_NAME_POS = 0;
inline constexpr int PARAMETER_KEY_BENCHMARK_LID_POS = 1;
inline constexpr int PARAMETER_KEY_AGGR_1ST_POS = 2;
inline constexpr int PARAMETER_KEY_AGGR_2ND_POS = 3;
inline constexpr int PARAMETER_KEY_SESSION_ID_POS = 4;
inline constexpr int PARAMETER_KEY_TIMESTAMP_POS = 5;

// The six view parameters of a portfolio (benchmark name and list id, first and second
// aggregation, server session id, data timestamp), read and written by position whatever their
// keys. A server reply replaces the whole list; a list shorter than six (outside the view's format)
// reads as the empty text at the missing positions, and writes to them change nothing.
class PrtParameters {
public:
    PrtParameters(const std::string& benchmarkName, const std::string& benchmarkLid);
    static std::shared_ptr<PrtParameters> create(const std::string& benchmarkName, const std::string& benchmarkLid);
    // Benchmark "Default", no list id, the other four empty.
    static std::shared_ptr<PrtParameters> create();

    // Shares the parameter objects with `parameters` (no deep copy).
    void set(const ParameterList& parameters);
    const ParameterList& get() const { return m_parameters; }

    std::string benchmarkName() const { return valueAt(PARAMETER_KEY_BENCHMARK_NAME_POS); }
    std::string benchmarkLid() const { return valueAt(PARAMETER_KEY_BENCHMARK_LID_POS); }
    std::string firstAggregation() const { return valueAt(PARAMETER_KEY_AGGR_1ST_POS); }
    std::string secondAggregation() const { return valueAt(PARAMETER_KEY_AGGR_2ND_POS); }
    std::string sessionId() const { return valueAt(PARAMETER_KEY_SESSION_ID_POS); }
    std::string timestamp() const { return valueAt(PARAMETER_KEY_TIMESTAMP_POS); }

    void clearSessionId() { setValueAt(PARAMETER_KEY_SESSION_ID_POS, ""); }
    void clearTimestamp() { setValueAt(PARAMETER_KEY_TIMESTAMP_POS, ""); }
    void setBenchmark(const std::string& benchmarkLid, const std::string& benchmarkName);

private:
    std::string valueAt(int position) const;
    void setValueAt(int position, const std::string& value);

    ParameterList m_parameters;
};
