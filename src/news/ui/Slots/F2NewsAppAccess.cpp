/*
 * Offers the same access to news data from two sources: a model held directly, or an app asked
 * anew on each call. Getters return null when the source or the wanted part is missing, so callers
 * must test the results. The two factory functions at the end choose the source.
 */
#include "src/news/ui/Slots/F2NewsAppAccess.h"

#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/ui/App/F2NewsApp.h"

namespace {

// Shares ownership of the model, which therefore lives at least as long as this object. Removing a
// saved search has no effect in this variant.
class NewsModelAccess final : public F2NewsAppAccess {
public:
    explicit NewsModelAccess(std::shared_ptr<F2NewsModel> model) : m_model(std::move(model)) {}
    std::shared_ptr<F2NewsProvider> provider() const override { return m_model ? m_model->provider : nullptr; }
    std::shared_ptr<F2NewsNode> taxonomy() const override { return m_model ? m_model->taxonomy : nullptr; }
    std::shared_ptr<F2NewsNode> nseNode() const override { return m_model ? m_model->nseNode : nullptr; }
    std::shared_ptr<F2NewsNode> savedSearchesNode() const override { return m_model ? m_model->savedSearchesNode : nullptr; }
    void removeSavedSearchWithQuery(const platform::Value&) override {}

private:
    std::shared_ptr<F2NewsModel> m_model;
};

// Does not keep the app alive. Each method locks it for the length of the call; once the app is
// gone, getters return null and removal does nothing.
class NewsAppAccess final : public F2NewsAppAccess {
public:
    explicit NewsAppAccess(const std::shared_ptr<F2NewsApp>& app) : m_app(app) {}
    std::shared_ptr<F2NewsProvider> provider() const override {
        auto app = m_app.lock();
        return app ? app->provider() : nullptr;
    }
    std::shared_ptr<F2NewsNode> taxonomy() const override {
        auto app = m_app.lock();
        return app ? app->taxonomy() : nullptr;
    }
    std::shared_ptr<F2NewsNode> nseNode() const override {
        auto app = m_app.lock();
        return app ? app->nseNode() : nullptr;
    }
    std::shared_ptr<F2NewsNode> savedSearchesNode() const override {
        auto app = m_app.lock();
        // The app can exist without a model, so both are tested.
        return app && app->model() ? app->model()->savedSearchesNode : nullptr;
    }
    void removeSavedSearchWithQuery(const platform::Value& query) override {
        const auto app = m_app.lock();
        if (app && app->savedSearchManager()) app->savedSearchManager()->removeSavedSearchWithQuery(query);
    }

private:
    std::weak_ptr<F2NewsApp> m_app;
};

}  // namespace

// A null app gives no access object, so callers must test the result itself.
std::shared_ptr<F2NewsAppAccess> F2NewsAppAccess::withNewsApp(const std::shared_ptr<F2NewsApp>& app) {
    return app ? std::make_shared<NewsAppAccess>(app) : nullptr;
}

// Unlike withNewsApp, this returns an object even for a null model; its getters then all return
// null.
std::shared_ptr<F2NewsAppAccess> F2NewsAppAccess::withNewsModel(std::shared_ptr<F2NewsModel> model) {
    return std::make_shared<NewsModelAccess>(std::move(model));
}
