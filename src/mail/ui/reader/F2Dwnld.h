#pragma once

#include <memory>
#include <string>

#include "src/dataservices/news/KXAResearchDocumentObserver.h"

class KXAMessageAttachment;
class KXAResearchManager;

// Hears where an inline picture of a message was downloaded to.
class F2DwnldDelegate {
public:
    virtual ~F2DwnldDelegate() = default;
    virtual void downloadComplete(const std::string& filePath, const std::string& descriptor, const std::string& imageContentId) = 0;
};

// The download of one inline picture of a message through the document downloader: queued as soon
// as the object exists, withdrawn when it goes (whoever holds it decides how long the download
// may take). A picture the downloader holds already (the same document, downloaded, its file in
// place) is not fetched again: its file is reported on the next turn of the main queue. A failure
// is only logged. Main thread.
class F2Dwnld : public KXAResearchDocumentObserver, public std::enable_shared_from_this<F2Dwnld> {
public:
    // Null without a manager or a document id to fetch.
    static std::shared_ptr<F2Dwnld> initWithResearchManger(std::shared_ptr<KXAResearchManager> researchManager,
                                                           std::shared_ptr<KXAMessageAttachment> attachment);
    struct Passkey;
    F2Dwnld(const Passkey&, std::shared_ptr<KXAResearchManager> researchManager, std::shared_ptr<KXAMessageAttachment> attachment);
    ~F2Dwnld() override;

    void setDelegate(std::weak_ptr<F2DwnldDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<KXAMessageAttachment>& attachment() const { return m_attachment; }
    const std::shared_ptr<KXAResearchDocument>& document() const { return m_document; }

    void researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>& document) override;
    void researchDownload(const std::shared_ptr<KXAResearchDocument>& document, const platform::Error& error) override;

private:
    std::shared_ptr<KXAResearchManager> m_researchManager;
    std::shared_ptr<KXAMessageAttachment> m_attachment;
    std::weak_ptr<F2DwnldDelegate> m_delegate;
    std::shared_ptr<KXAResearchDocument> m_document;
};
