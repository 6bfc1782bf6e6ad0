#pragma once
// The per-pixel work of Colorize on one run of pixels, on vectors where the processor has them:
// a tint slider drag filters the view at every step.
#include "toolkit/draw/image.h"

namespace tk {

// d[x] = s[x] pulled towards its grey level (77/151/28 weights) tinted with `tint` by alpha/256,
// alpha 0 to 256, rounded half away from zero; alpha copied. s and d may be the same run.
void TintRow(const RGBA* s, RGBA* d, int n, const int tint[3], int alpha);

} // namespace tk
