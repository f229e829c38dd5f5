#include "src/transport/appframe/TransactionCallback.h"

TransactionCallback::~TransactionCallback() = default;
