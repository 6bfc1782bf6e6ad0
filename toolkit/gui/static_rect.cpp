#include "toolkit/gui/static_rect.h"
