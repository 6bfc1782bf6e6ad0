#pragma once
// Everything of the window layer in one include.
#include "toolkit/gui/app.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/driver.h"
#include "toolkit/gui/frame.h"
#include "toolkit/gui/keys.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/markup_view.h"
#include "toolkit/gui/progress.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/top_window.h"
