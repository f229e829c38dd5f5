#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPad.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsStoryLoader.h"

// The tablet rows with the one story of section 0 drawn as the large summary row, its text and
// picture from the story loader; each arrival redraws the table it last drew into (through its list
// screen when it has one).
class F2NewsLargeCellHeadlineListCellFactoryPad : public F2NewsHeadlineListCellFactoryPad,
                                                  public F2NewsStoryLoaderObserver,
                                                  public platform::Object {
public:
    // Made and registered with the loader as its observer.
    static std::shared_ptr<F2NewsLargeCellHeadlineListCellFactoryPad> create(
        std::shared_ptr<F2NewsStoryLoader> storyLoader, std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer);
    F2NewsLargeCellHeadlineListCellFactoryPad(std::shared_ptr<F2NewsStoryLoader> storyLoader,
                                              std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer);
    ~F2NewsLargeCellHeadlineListCellFactoryPad() override;

    const std::shared_ptr<F2NewsStoryLoader>& newsStoryLoader() const { return m_storyLoader; }

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath,
                                                                       const F2NewsHeadlineListModelProtocol& model,
                                                                       TableView& tableView) override;
    double heightForRowAtIndexPath(const IndexPath& indexPath, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                   TableView& tableView) override;
    std::shared_ptr<platform::ui::TableViewCell> largeCellForArticle(TableView& tableView,
                                                                     const std::shared_ptr<F2NewsArticleListArticleInfo>& info);

    void newsStoryLoaderDidLoadStory(F2NewsStoryLoader& loader, const std::shared_ptr<F2NewsStory>& story) override;
    void newsStoryLoaderDidLoadImage(F2NewsStoryLoader& loader, const std::shared_ptr<platform::ui::Image>& image,
                                     const std::string& suid) override;
    void newsStoryLoaderDidFailForSuid(F2NewsStoryLoader&, const std::string&, const platform::Error&) override {}

private:
    void reloadTable();

    std::shared_ptr<F2NewsStoryLoader> m_storyLoader;
    std::weak_ptr<TableView> m_tableView;
};
