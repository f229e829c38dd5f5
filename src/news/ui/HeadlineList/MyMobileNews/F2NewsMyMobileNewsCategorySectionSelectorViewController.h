#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2AsyncTask;
class F2ModalLoadingView;
class F2NewsHeadlineListId;
class F2NewsMyMobileNewsStoreRecord;
class F2NewsProvider;
class F2TableView;
struct F2NewsPage;

// One row of the section selector: a section of the page, ticked when in De Ruzaru Ruzi or
// marked by the user.
class F2NewsSectionSelectorItem {
public:
    std::string name;
    std::shared_ptr<F2NewsHeadlineListId> headlineListId;
    bool selected = false;
    bool disabled = false;
};

// The sections of one news page as a check list; a ticked section is in De Ruzaru Ruzi. Immediate
// workflow (the default): each tap adds or removes the record at once. Commit workflow: sections
// already saved are ticked and cannot be unticked, taps only mark, and the commit button adds the
// marked ones in page order and closes. The flags are read when the view loads.
class F2NewsMyMobileNewsCategorySectionSelectorViewController : public F2ViewController,
                                                                public platform::ui::TableViewDataSource,
                                                                public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kInstructions = "Select news topics to add to De Ruzaru Ruzi";
    static constexpr const char* kLoadingText = "Loading Sections...";
    static constexpr const char* kFailureText = "Failed to load section";
    static constexpr const char* kViewMyMobileNews = "View De Ruzaru Ruzi";
    static constexpr double kPopoverWidth = 320;
    static constexpr double kPopoverMaxHeight = 590;

    static std::shared_ptr<F2NewsMyMobileNewsCategorySectionSelectorViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::string ticl, bool isCustomPage, std::shared_ptr<F2NewsProvider> provider);
    F2NewsMyMobileNewsCategorySectionSelectorViewController(const std::shared_ptr<F2UserContext>& userContext, std::string ticl,
                                                            std::shared_ptr<F2NewsProvider> provider, bool isCustomPage);
    ~F2NewsMyMobileNewsCategorySectionSelectorViewController() override;

    const std::string& ticl() const { return m_ticl; }
    bool isCustomPage() const { return m_isCustomPage; }
    bool commitWorkflow = false;
    bool showDoneButton = false;
    std::string commitButtonTitle = "Done";
    bool showInstructions = false;
    bool showMyMobileNewsButton = false;
    bool showCategoryTitleInSectionHeader = false;
    bool autoResizeInPopover = false;

    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<const F2NewsPage>& newsPage() const { return m_newsPage; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return m_loadingView; }
    const std::vector<std::shared_ptr<F2NewsSectionSelectorItem>>& sections() const { return m_sections; }

    void loadView() override;
    void viewDidLoad() override;
    void transportRunningStateDidStart() override;
    void retrieveNewsPage();
    void updateSectionsFromNewsPage(const F2NewsPage& page);
    void updateSize();
    void doneButtonPressed();
    void didTapViewMyMobileNews();
    void commitRecordChanges();
    void dismiss();

    std::shared_ptr<F2NewsMyMobileNewsStoreRecord> recordFromSection(const F2NewsSectionSelectorItem& item,
                                                                     const std::string& parentTitle) const;
    std::shared_ptr<platform::ui::View> paddedLabelViewWithText(const std::string& text);
    std::shared_ptr<platform::ui::View> footerButton();

    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return m_sections.size(); }
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::string m_ticl;
    bool m_isCustomPage = false;
    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<const F2NewsPage> m_newsPage;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::vector<std::shared_ptr<F2NewsSectionSelectorItem>> m_sections;
    std::shared_ptr<F2AsyncTask> m_task;
};
