#pragma once

class F2FileUploadDocument;

// The progress of an upload as the files screens follow it, on the main thread. Observers are
// platform objects held weakly.
class F2FileUploadDocumentProgressObserver {
public:
    virtual ~F2FileUploadDocumentProgressObserver() = default;
    virtual void fileUploadDidSucceed(F2FileUploadDocument& document) = 0;
    virtual void fileUploadDidFail(F2FileUploadDocument& document) = 0;
    virtual void fileUploadDidProgress(F2FileUploadDocument& document) { (void)document; }
    virtual void fileUploadDidStart(F2FileUploadDocument& document) { (void)document; }
};
