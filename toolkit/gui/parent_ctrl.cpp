#include "toolkit/gui/parent_ctrl.h"
