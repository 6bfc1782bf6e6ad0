#include "toolkit/gui/edit_string.h"
