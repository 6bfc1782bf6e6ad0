// Services of this subsystem that the shell binds or calls and that are not built yet: each does
// the least its callers need. A service moves out of this file when it is built.
#include "shell/vellumark.h"

