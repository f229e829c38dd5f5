#pragma once

class F2ResearchDownloadCellButton;

// Told when a research row's download button is tapped.
class F2ResearchDownloadCellButtonDelegate {
public:
    virtual ~F2ResearchDownloadCellButtonDelegate() = default;
    virtual void cellButton(F2ResearchDownloadCellButton& button, bool checked) = 0;
    virtual void openDocumentForButton(F2ResearchDownloadCellButton& button) = 0;
};
