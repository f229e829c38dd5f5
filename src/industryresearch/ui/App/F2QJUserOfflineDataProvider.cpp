/*
 * Opens the user's database and wraps it in a provider.
 */
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"

#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/industryresearch/Utils/F2QJOfflineDataProvider.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2QJOfflineDataProvider> F2QJUserOfflineDataProvider::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2KeyValueDatabase> database;
    // Both are needed to open the database; otherwise the null pointer is passed on, and the
    // provider is created all the same.
    if (userContext && userContext->tarvoManager())
        database = F2KeyValueDatabase::create(userContext->uuid(), userContext->tarvoManager(), F2KeyValueDatabaseContextQJ);
    return F2QJOfflineDataProvider::create(std::move(database));
}
