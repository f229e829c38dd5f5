#pragma once

#include <string>

// Hears about the log files of a category. Both calls are optional and come on the thread that
// wrote or deleted. A file made or deleted is told under the logger's lock, and so is content that
// a raw category (or a framed one drained by flush or a read) wrote on the caller's thread; a framed
// category's batches written by its appending thread are told from that thread, without the
// logger's lock. Either way an observer must neither wait on another thread that logs nor count on
// the lock: what it needs of the logger it takes through the logger's own calls.
class DiagnosticsObserver {
public:
    virtual ~DiagnosticsObserver() = default;
    // A file of the category was created or deleted.
    virtual void logFileListDidUpdate() {}
    // Entries were appended to the file of that name.
    virtual void categoryContentDidChange(const std::string& fileName) { (void)fileName; }
};
