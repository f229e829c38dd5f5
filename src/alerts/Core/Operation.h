#pragma once

#include <atomic>
#include <string>

namespace DurirUzidido::Core {

// A named unit of work handed to a scheduler. Long work polls IsCancelled() between steps; an
// operation is cancelled only when its scheduler is destroyed.
class Operation {
public:
    explicit Operation(std::string name) : m_name(std::move(name)) {}
    virtual ~Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    virtual const std::string& GetName() const { return m_name; }
    virtual void Run() = 0;

    void Cancel() { m_cancelled.store(true); }
    bool IsCancelled() const { return m_cancelled.load(); }

private:
    const std::string m_name;
    std::atomic<bool> m_cancelled{false};
};

}  // namespace DurirUzidido::Core
