#pragma once

#include <memory>
#include <string>

#include "src/dataservices/news/F2DocumentDownloadControllerDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Button;
class Label;
class View;
}  // namespace platform::ui
class F2DocumentDownloadController;
class F2ResearchDownloadCellButton;
class F2ResearchDownloadCellButtonView;
class F2ResearchStoryHeaderProtocol;
class KXAResearchManager;

// The row of one research report: on the left the publication time and the download check box,
// on a rounded panel the headline, ticker (a button to the quote), rating, source and page count,
// and at the top right the icon of the downloaded document (a button that opens it). It follows
// its document's download state through a download controller of its own. Main thread.
class F2ResearchHeadlineCellView : public F2TableViewCell, public F2DocumentDownloadControllerDelegate {
public:
    static constexpr double kCellHeight = 97;
    static constexpr const char* kReuseIdentifier = "F2ResearchHeadlineCellView";
    static platform::ui::Color innerBorderViewcolor();

    static std::shared_ptr<F2ResearchHeadlineCellView> initWithResearchManager(const std::shared_ptr<KXAResearchManager>& manager);
    F2ResearchHeadlineCellView(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~F2ResearchHeadlineCellView() override;

    // Setting the same header again changes nothing.
    void setResearchArticleHeader(std::shared_ptr<F2ResearchStoryHeaderProtocol> header);
    const std::shared_ptr<F2ResearchStoryHeaderProtocol>& researchArticleHeader() const { return m_researchArticleHeader; }
    const std::shared_ptr<F2ResearchDownloadCellButton>& documentButton() const { return m_documentButton; }
    const std::shared_ptr<F2ResearchDownloadCellButtonView>& documentButtonView() const { return m_documentButtonView; }
    const std::shared_ptr<F2DocumentDownloadController>& documentController() const { return m_documentController; }

    void documentControllerDidChangeState(F2DocumentDownloadController& controller) override;
    // Opens the quote of the ticker's equity on the app stack showing the cell; nothing for "--".
    void tickerClicked();
    // Asks the download button's delegate to open the document.
    void didTapIcon();

    void setup() override;
    void layoutSubviews() override;
    void prepareForReuse() override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;

    // For tests and the list: the views, once set up.
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<platform::ui::Button>& tickerButton() const { return m_tickerButton; }
    const std::shared_ptr<platform::ui::Label>& ratingLabel() const { return m_ratingLabel; }
    const std::shared_ptr<platform::ui::Label>& sourceLabel() const { return m_sourceLabel; }
    const std::shared_ptr<platform::ui::Label>& pageCountLabel() const { return m_pageCountLabel; }
    const std::shared_ptr<platform::ui::Button>& iconButton() const { return m_iconButton; }
    const std::shared_ptr<platform::ui::View>& innerBorderView() const { return m_innerBorderView; }
    int contentUpdates() const { return m_contentUpdates; }

private:
    void updateContent();

    std::shared_ptr<platform::ui::View> m_innerBorderView;
    std::shared_ptr<platform::ui::Label> m_dateLabel;
    std::shared_ptr<platform::ui::Label> m_tickerTitle;
    std::shared_ptr<platform::ui::Button> m_tickerButton;
    std::shared_ptr<platform::ui::Label> m_ratingTitle;
    std::shared_ptr<platform::ui::Label> m_ratingLabel;
    std::shared_ptr<platform::ui::Label> m_sourceTitle;
    std::shared_ptr<platform::ui::Label> m_sourceLabel;
    std::shared_ptr<platform::ui::Label> m_pageCountLabel;
    std::shared_ptr<platform::ui::Button> m_iconButton;
    std::shared_ptr<F2DocumentDownloadController> m_documentController;
    std::shared_ptr<F2ResearchStoryHeaderProtocol> m_researchArticleHeader;
    std::shared_ptr<F2ResearchDownloadCellButton> m_documentButton;
    std::shared_ptr<F2ResearchDownloadCellButtonView> m_documentButtonView;
    bool m_isSetUp = false;
    int m_contentUpdates = 0;
};
