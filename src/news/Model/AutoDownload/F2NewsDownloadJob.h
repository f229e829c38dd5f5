#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2NewsDownloadJob;

// Hears a job's report (the queue that runs it).
class F2NewsDownloadJobObserver {
public:
    virtual ~F2NewsDownloadJobObserver() = default;
    virtual void jobDidFinish(F2NewsDownloadJob& job) = 0;
    virtual void jobDidCancel(F2NewsDownloadJob& job) = 0;
};

// One piece of scheduled-download work. `main` starts it; every path of the work ends with
// exactly one `finish` or `cancel`, at once or from a later callback, on any thread. Each job
// has an id of its own that no other job of the process ever gets.
class F2NewsDownloadJob : public platform::Object {
public:
    F2NewsDownloadJob();
    ~F2NewsDownloadJob() override;

    virtual void main() {}
    void finish();
    void cancel();

    std::uint64_t jobId() const { return m_jobId; }
    F2Observers& observers() { return m_observers; }

private:
    const std::uint64_t m_jobId;
    F2Observers m_observers;
};

// A job whose work is a block, given the job itself.
class F2NewsDownloadBlockJob : public F2NewsDownloadJob {
public:
    using Block = std::function<void(F2NewsDownloadJob& job)>;
    static std::shared_ptr<F2NewsDownloadBlockJob> jobWithBlock(Block block) {
        return std::make_shared<F2NewsDownloadBlockJob>(std::move(block));
    }
    explicit F2NewsDownloadBlockJob(Block block) : m_block(std::move(block)) {}
    void main() override {
        if (m_block) m_block(*this);
    }

private:
    Block m_block;
};
