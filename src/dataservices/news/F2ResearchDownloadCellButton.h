#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/dataservices/news/F2DocumentDownloadControllerDelegate.h"

class F2DocumentDownloadController;
class F2ResearchDownloadCellButtonDelegate;
class KXAResearchDocument;
class KXAResearchManager;

// The model of a research row's download button and check box: its checked state, what a tap
// does, and its own download controller. The view that draws it binds to this model: it redraws
// whenever `displayGeneration` moves on.
class F2ResearchDownloadCellButton : public F2DocumentDownloadControllerDelegate,
                                     public std::enable_shared_from_this<F2ResearchDownloadCellButton> {
public:
    // Unchecked, watching no document.
    static std::shared_ptr<F2ResearchDownloadCellButton> create(const std::shared_ptr<KXAResearchManager>& manager);
    ~F2ResearchDownloadCellButton() override;

    // Unchecks the button and points its controller at the id.
    void setDocumentId(const std::string& documentId);
    const std::string& documentId() const;
    std::shared_ptr<KXAResearchDocument> document() const;
    const std::shared_ptr<F2DocumentDownloadController>& controller() const { return controller_; }

    bool checked() const { return checked_; }
    void setChecked(bool checked);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    void setDelegate(const std::weak_ptr<F2ResearchDownloadCellButtonDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<F2ResearchDownloadCellButtonDelegate> delegate() const { return delegate_.lock(); }

    // A downloaded document is opened; otherwise (not downloaded, queued or failed) the check
    // box toggles and the delegate hears of it.
    void tap();

    std::uint64_t displayGeneration() const { return displayGeneration_; }

    void documentControllerDidChangeState(F2DocumentDownloadController& controller) override;

    struct Passkey;
    F2ResearchDownloadCellButton(const Passkey&, std::shared_ptr<F2DocumentDownloadController> controller);

private:
    const std::shared_ptr<F2DocumentDownloadController> controller_;
    std::weak_ptr<F2ResearchDownloadCellButtonDelegate> delegate_;
    bool checked_ = false;
    bool highlighted_ = false;
    std::uint64_t displayGeneration_ = 0;
};

struct F2ResearchDownloadCellButton::Passkey {
private:
    Passkey() = default;
    friend class F2ResearchDownloadCellButton;
};
