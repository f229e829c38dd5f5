#pragma once

#include <memory>
#include <vector>

class F2FileUploadDocument;

// Told whenever the user's uploads were saved, with all of them (on the main thread).
class F2UploadedFilesObserver {
public:
    virtual ~F2UploadedFilesObserver() = default;
    virtual void filesWereUploaded(const std::vector<std::shared_ptr<F2FileUploadDocument>>& documents) = 0;
};
