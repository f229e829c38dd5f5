#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "src/files/F2FileRequestDelegates.h"
#include "src/upload/F2FileUploadDocumentProgressObserver.h"

class F2FileUploadDocument;
class F2FileUploaderDelegate;
class F2UserContext;

// Puts one document into a folder of the File app: its bytes over the upload channel, then its
// registration in the folder ("fileUpload", named by the stored location and hash), with a toast
// of the result that opens the File app. The document keeps it alive from `start` until the
// registration answers or the upload fails for good (a Disconnected one restarts by itself and
// is registered when delivered). Main thread only.
class F2FileUploader : public platform::Object, public F2FileUploadRequestDelegate, public F2FileUploadDocumentProgressObserver {
public:
    static constexpr const char* kUploadedTitle = "File uploaded to File Manager";
    static constexpr const char* kErrorTitle = "Error uploading file to File Manager";

    static std::shared_ptr<F2FileUploader> create(const std::shared_ptr<F2UserContext>& userContext,
                                                  std::shared_ptr<F2FileUploadDocument> document, std::optional<std::string> folder,
                                                  std::weak_ptr<F2FileUploaderDelegate> delegate);
    F2FileUploader(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2FileUploadDocument> document,
                   std::optional<std::string> folder, std::weak_ptr<F2FileUploaderDelegate> delegate);

    void start();
    const std::shared_ptr<F2FileUploadDocument>& document() const { return m_document; }

    void fileUploadDidStart(F2FileUploadDocument& document) override;
    void fileUploadDidSucceed(F2FileUploadDocument& document) override;
    void fileUploadDidFail(F2FileUploadDocument& document) override;
    void fileUploadRequestSuccess() override;
    void fileUploadRequestError(const platform::Error& error) override;

private:
    void addObservers();
    void removeObservers();
    void enqueueFileResponseToastWithTitle(const std::string& title);

    std::shared_ptr<F2FileUploadDocument> m_document;
    std::optional<std::string> m_folder;
    std::weak_ptr<F2FileUploaderDelegate> m_delegate;
    std::weak_ptr<F2UserContext> m_userContext;
};
