/*
 * Hands the result-list conversion to the shared filter runner, whose result becomes the exit
 * status.
 */
#include "filters/frame/conversions.h"
#include "filters/frame/filter_frame.h"

int main() { return filters::RunFilter(filters::ResultListToRows); }
