/*
 * Takes file addresses only: during mail writing the address is parked, otherwise an upload segue
 * is made and handed to the performer.
 */
#include "src/shell/User/F2FileURLHandler.h"

#include "src/foundation/logging/KXConsole.h"
#include "src/shell/User/F2SeguePerformer.h"

std::shared_ptr<F2FileURLHandler> F2FileURLHandler::fileURLHandler(UploadSegueMaker makeUploadSegue) {
    return std::make_shared<F2FileURLHandler>(std::move(makeUploadSegue));
}

bool F2FileURLHandler::handleURL(const platform::Url& url) {
    if (!url.isFileUrl()) return false;
    if (m_composingMessage) {
        KXLOG_INFO(KXConsoleCategory::FILE, "F2FileURLHandler handleURL: composing message");
        m_pendingURL = url;
        // One file uses up the flag; the next one goes to the segue unless composing is set again.
        m_composingMessage = false;
        return true;
    }
    m_pendingURL.reset();
    const auto performer = m_seguePerformer.lock();
    const auto segue = m_makeUploadSegue ? m_makeUploadSegue(url.string(), true) : nullptr;
    if (performer && segue) performer->performSegue(segue, true);
    return true;
}
