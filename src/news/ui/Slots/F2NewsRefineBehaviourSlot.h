#pragma once

#include <functional>
#include <memory>

class F2NewsProvider;
class F2NewsSearchHeadlineListParameters;
namespace platform::ui {
class BarButtonItem;
class ViewController;
}  // namespace platform::ui

// The phone's refine behaviour of the news search: a filter button that opens the filter screens
// (presented from `presenter`), starting from the parameters last set; an applied filter goes to
// `didUpdateParameters`. The news search fills the maker when it starts; unfilled: none, and the
// command list shows no refine controls.
class F2NewsRefineBehaviourSlot {
public:
    using DidUpdateParameters = std::function<void(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters)>;
    using Maker = std::function<std::shared_ptr<F2NewsRefineBehaviourSlot>(const std::shared_ptr<platform::ui::ViewController>& presenter,
                                                                            const std::shared_ptr<F2NewsProvider>& provider,
                                                                            DidUpdateParameters didUpdateParameters)>;

    virtual ~F2NewsRefineBehaviourSlot() = default;
    virtual std::shared_ptr<platform::ui::BarButtonItem> filterButton() = 0;
    virtual void setParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) = 0;

    static void setMaker(Maker maker);
    static bool isFilled();
    static std::shared_ptr<F2NewsRefineBehaviourSlot> behaviourWithPresenter(const std::shared_ptr<platform::ui::ViewController>& presenter,
                                                                            const std::shared_ptr<F2NewsProvider>& provider,
                                                                            DidUpdateParameters didUpdateParameters);
};
