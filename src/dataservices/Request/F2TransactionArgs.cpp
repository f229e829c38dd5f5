#include "src/dataservices/Request/F2TransactionArgs.h"

F2TransactionArgs::F2TransactionArgs(std::int32_t appId) : appId_(appId) {}

F2TransactionArgs::~F2TransactionArgs() = default;
