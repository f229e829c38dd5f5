/*
 * Fills in a result at construction, taking over the two shared pointers and copying both strings;
 * the unchanged-reply flag is not a parameter and starts false until the manager sets it.
 */
#include "src/transport/appframe/TransactionResult.h"

#include <utility>

TransactionResult::TransactionResult(std::shared_ptr<Request> request, std::shared_ptr<Response> response,
                                     bool fromCache, bool complete, int errorCode, const std::string& errorMessage,
                                     bool connectionError, const std::string& serverType)
    : request_(std::move(request)),
      response_(std::move(response)),
      fromCache_(fromCache),
      complete_(complete),
      errorCode_(errorCode),
      errorMessage_(errorMessage),
      connectionError_(connectionError),
      serverType_(serverType) {}

TransactionResult::~TransactionResult() = default;
