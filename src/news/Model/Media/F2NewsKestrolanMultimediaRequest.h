#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/Utils/Operations/F2NewsGenericNonConcurentOperation.h"

class F2GenericWebRequest;

// Resolves multimedia embed codes into headline, thumbnail and delivery URL, one web request at a
// time in the order the codes were added (an empty code is skipped and stays unresolved). When it
// finishes, `multimediaAttachments` holds every attachment added (none after a cancel) and `error`
// that of the last lookup (its web error or its parse error, code 3).
class F2NewsKestrolanMultimediaRequest : public F2NewsGenericNonConcurentOperation {
public:
    // `baseUrl` none: the configured multimedia service.
    static std::shared_ptr<F2NewsKestrolanMultimediaRequest> create(std::optional<std::string> baseUrl = std::nullopt);
    explicit F2NewsKestrolanMultimediaRequest(std::string baseUrl);

    void addKestrolanId(const std::string& kestrolanId, const std::string& tagId);
    std::optional<std::vector<F2NewsMultimediaAttachment>> multimediaAttachments() const;

    void start() override;
    bool isAsynchronous() const override { return true; }

private:
    void step();
    void lookedUp(std::size_t index, const std::shared_ptr<F2GenericWebRequest>& request);

    const std::string baseUrl_;
    const std::string deliveryUrlKey_ = F2NewsMultimediaAttachment::kDeliveryUrlKey;
    mutable std::mutex attachmentsMutex_;  // guards the fields below
    std::vector<F2NewsMultimediaAttachment> pending_;
    std::size_t next_ = 0;
    std::optional<std::vector<F2NewsMultimediaAttachment>> multimediaAttachments_;
    std::shared_ptr<F2GenericWebRequest> webRequest_;
};
