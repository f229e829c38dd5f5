#pragma once

class F2FileUploadDocument;

// A viewer opened from the root screen's uploads that closes itself when the user deletes the
// upload it shows there (the pad's detail pane empties).
class F2CloudTableUploadDeletedDelegate {
public:
    virtual ~F2CloudTableUploadDeletedDelegate() = default;
    virtual void uploadDeleted(const F2FileUploadDocument& upload) = 0;
};
