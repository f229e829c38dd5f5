#pragma once

class F2DocumentDownloadController;

// Told when a download controller's state changes.
class F2DocumentDownloadControllerDelegate {
public:
    virtual ~F2DocumentDownloadControllerDelegate() = default;
    virtual void documentControllerDidChangeState(F2DocumentDownloadController& controller) = 0;
};
