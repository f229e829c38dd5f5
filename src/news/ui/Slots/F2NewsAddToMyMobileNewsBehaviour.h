#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class F2NewsHeadlineListId;
class F2NewsPageParameters;
class F2NewsProvider;
struct F2NewsPage;
namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

// The flow that adds sections of a page, or one list, to the user's De Ruzaru Ruzi page (the
// section selector, presented by the behaviour). The news search fills the maker when it starts;
// while it is unfilled, screens have no behaviour and keep their Add button disabled.
class F2NewsAddToMyMobileNewsBehaviour {
public:
    using Maker = std::function<std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour>(
        const std::shared_ptr<platform::ui::ViewController>& source, const std::shared_ptr<F2NewsProvider>& provider)>;

    virtual ~F2NewsAddToMyMobileNewsBehaviour() = default;
    virtual void addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>& sender, const F2NewsPage& newsPage,
                                             const F2NewsPageParameters& pageParameters) = 0;
    virtual void addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>& sender,
                                             const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                             const std::optional<std::string>& parentTitle, const std::string& title) = 0;

    static void setMaker(Maker maker);
    // The behaviour of a screen, or none while unfilled.
    static std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> behaviourWithSourceViewController(
        const std::shared_ptr<platform::ui::ViewController>& source, const std::shared_ptr<F2NewsProvider>& provider);
};
