#pragma once

#include <memory>
#include <vector>

class F2FileDocument;
class F2FileListViewController;

// Told what the user picked in the folder list's picker mode.
class F2FileListViewControllerDelegate {
public:
    virtual ~F2FileListViewControllerDelegate() = default;
    // Exactly one downloadable document of the picked file.
    virtual void fileListViewControllerDidSelectDocuments(F2FileListViewController& list,
                                                          const std::vector<std::shared_ptr<F2FileDocument>>& documents) = 0;
    virtual void fileListViewControllerDidCancel(F2FileListViewController& list) = 0;
};
