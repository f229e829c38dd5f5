#pragma once

#include <functional>
#include <memory>

class F2NewsNode;
class F2NewsSearchParameters;
class F2UserContext;
class F2ViewController;

// The browse tree's screens, which the news segues put before a list on a hard landing (one per
// browsable node of the path), and the phone's browse root that the News Search entry opens. The
// browse tree fills the makers when it is built (process-wide, main thread); unfilled, a hard
// landing shows the list alone and the phone's News Search opens the search list directly.
namespace F2NewsBrowseScreens {

struct Makers {
    // A browse screen listing the node's children.
    std::function<std::shared_ptr<F2ViewController>(const std::shared_ptr<F2UserContext>&, const std::shared_ptr<F2NewsNode>& node)>
        nodeScreen;
    // Marks the row of `node` in a screen made by `nodeScreen`.
    std::function<void(F2ViewController& screen, const std::shared_ptr<F2NewsNode>& node)> selectNode;
    // Opens the children of `node` in place in a screen made by `nodeScreen`.
    std::function<void(F2ViewController& screen, const std::shared_ptr<F2NewsNode>& node)> expandNode;
    // The phone's browse screen of `node` (the root) carrying the search parameters its search
    // bar starts with (none: empty).
    std::function<std::shared_ptr<F2ViewController>(const std::shared_ptr<F2UserContext>&, const std::shared_ptr<F2NewsNode>& node,
                                                    std::shared_ptr<F2NewsSearchParameters> parameters)>
        phoneNodeScreen;
};

void setMakers(Makers makers);
const Makers& makers();

}  // namespace F2NewsBrowseScreens
