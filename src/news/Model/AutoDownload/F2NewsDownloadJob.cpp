/*
 * Numbers jobs from a process-wide atomic counter, so jobs made on different threads still get
 * different ids, and passes a job's end to its observers.
 */
#include "src/news/Model/AutoDownload/F2NewsDownloadJob.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> nextDownloadJobId{1};
}

F2NewsDownloadJob::F2NewsDownloadJob() : m_jobId(nextDownloadJobId.fetch_add(1)) {}

F2NewsDownloadJob::~F2NewsDownloadJob() = default;

void F2NewsDownloadJob::finish() { m_observers.performSelector(&F2NewsDownloadJobObserver::jobDidFinish, *this); }

void F2NewsDownloadJob::cancel() { m_observers.performSelector(&F2NewsDownloadJobObserver::jobDidCancel, *this); }
