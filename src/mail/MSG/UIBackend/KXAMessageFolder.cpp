/*
 * Copies an engine folder's name and type once, under the folder's guard, so the getters and type
 * tests need neither the engine nor its lock afterwards. A later change in the engine does not
 * show here.
 */
#include "src/mail/MSG/UIBackend/KXAMessageFolder.h"

#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSGManager/cFolder.h"

KXAMessageFolder::KXAMessageFolder(std::string folderID, const std::shared_ptr<MSG::cFolder>& folder)
    : m_folderID(std::move(folderID)) {
    // Without an engine folder the name stays empty and the type 0, for which all four folder
    // tests are false.
    if (!folder) return;
    cLockableGuard guard(*folder);
    m_name = folder->GetName();
    m_type = folder->GetType();
}

bool KXAMessageFolder::isAnyInbox() const { return KXAFolderTypeTests::isAnyInbox(m_type); }
bool KXAMessageFolder::isAnyOutbox() const { return KXAFolderTypeTests::isAnyOutbox(m_type); }
bool KXAMessageFolder::isAnyDeleted() const { return KXAFolderTypeTests::isAnyDeleted(m_type); }
bool KXAMessageFolder::isUnsent() const { return KXAFolderTypeTests::isUnsent(m_type); }

std::string KXAMessageFolder::description() const {
    return "KXAMessageFolder [type: " + std::to_string(m_type) + "] [folderID: " + m_folderID + " name: " + m_name + "]";
}
