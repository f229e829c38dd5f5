#include "Connection.h"
#include <vector>
#include "src/foundation/Log.h"
/* Not an include: #include "src/shell/Frame.h" */
#include "src/shell/Frame.h"
