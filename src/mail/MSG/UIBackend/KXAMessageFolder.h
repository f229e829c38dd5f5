#pragma once

#include <memory>
#include <string>

namespace MSG {
class cFolder;
}

// A folder as the screens name it: its id, and the engine folder's name and type copied at creation.
class KXAMessageFolder {
public:
    KXAMessageFolder(std::string folderID, const std::shared_ptr<MSG::cFolder>& folder);

    const std::string& folderID() const { return m_folderID; }
    const std::string& name() const { return m_name; }
    int type() const { return m_type; }
    bool isAnyInbox() const;
    bool isAnyOutbox() const;
    bool isAnyDeleted() const;
    bool isUnsent() const;
    std::string description() const;

private:
    std::string m_folderID;
    std::string m_name;
    int m_type = 0;
};
