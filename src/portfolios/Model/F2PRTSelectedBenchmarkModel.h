#pragma once

#include <memory>
#include <optional>
#include <string>

class F2PRTSelectedBenchmarkModelDelegate;
class F2PrtViewStateModel;

// Which benchmark the user chose for the open portfolio, and the portfolio's default benchmark.
// The delegate (held weakly) hears of each choice. Main thread.
class F2PRTSelectedBenchmarkModel {
public:
    static std::shared_ptr<F2PRTSelectedBenchmarkModel> create(std::weak_ptr<F2PRTSelectedBenchmarkModelDelegate> delegate);
    explicit F2PRTSelectedBenchmarkModel(std::weak_ptr<F2PRTSelectedBenchmarkModelDelegate> delegate);

    // After each successful refresh: the default pair and the reply's pair, each kept only when
    // both of its texts are non-empty. Tells nobody.
    void updateWithModel(const F2PrtViewStateModel& model);
    // A missing list id or name counts as the default choice.
    void setSelectedBenchmark(const std::optional<std::string>& lid, const std::optional<std::string>& name);
    void clearSelectedBenchmark();

    bool isDefaultSelected() const;
    const std::optional<std::string>& selectedBenchmarkLid() const { return m_selectedBenchmarkLid; }
    const std::optional<std::string>& selectedBenchmarkName() const { return m_selectedBenchmarkName; }
    const std::optional<std::string>& defaultBenchmarkLid() const { return m_defaultBenchmarkLid; }
    const std::optional<std::string>& defaultBenchmarkName() const { return m_defaultBenchmarkName; }
    void setDelegate(std::weak_ptr<F2PRTSelectedBenchmarkModelDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::weak_ptr<F2PRTSelectedBenchmarkModelDelegate> m_delegate;
    bool m_defaultSelected = true;
    std::optional<std::string> m_selectedBenchmarkLid, m_selectedBenchmarkName;
    std::optional<std::string> m_defaultBenchmarkLid, m_defaultBenchmarkName;
};
