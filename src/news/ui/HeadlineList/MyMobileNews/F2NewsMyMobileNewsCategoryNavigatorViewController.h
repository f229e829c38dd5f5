#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/news/Model/NewsEntities/F2NewsTopCategory.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2NewsProvider;
class F2TableView;

// The server's topic tree, one level a screen, for adding sections to De Ruzaru Ruzi: a topic with
// subtopics opens the next level, a leaf opens the section selector of its category page (each
// tap adds or removes a section at once).
class F2NewsMyMobileNewsCategoryNavigatorViewController : public F2ViewController,
                                                          public platform::ui::TableViewDataSource,
                                                          public platform::ui::TableViewDelegate {
public:
    static std::shared_ptr<F2NewsMyMobileNewsCategoryNavigatorViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        std::vector<F2NewsTopCategory> topCategories);
    F2NewsMyMobileNewsCategoryNavigatorViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                      std::shared_ptr<F2NewsProvider> provider,
                                                      std::vector<F2NewsTopCategory> topCategories);
    ~F2NewsMyMobileNewsCategoryNavigatorViewController() override;

    const std::vector<F2NewsTopCategory>& topCategories() const { return m_topCategories; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void doneButtonPressed() { dismiss(); }
    void dismiss();

    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return m_topCategories.size(); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2NewsProvider> m_provider;
    std::vector<F2NewsTopCategory> m_topCategories;
    std::shared_ptr<F2TableView> m_tableView;
};
