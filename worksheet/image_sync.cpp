/*
 * Finds where the image sits for a row or a column; zoom is added to 1, so 0.5 enlarges by half.
 */
#include "worksheet/image_sync.h"

#include <cmath>
#include <cstdlib>

namespace vm {

int SyncOffsetY(int base_y, int step, float zoom, int row, int start_row)
{
	float s = static_cast<float>(step);
	// Step 20 at zoom 0.5 gives 30 per row.
	int scaled = std::abs(static_cast<int>(s * zoom + s));
	return base_y - scaled * (row - start_row);
}

int ColumnSyncOffset(int c, int marker_left, int col_offset, float zoom)
{
	if(c == 0)
		c = 1;
	float m = static_cast<float>(marker_left);
	float t = std::trunc(static_cast<float>(c) + m);
	// m − t is −c, so subtracting d adds c · zoom.
	float d = (m - t) * zoom;
	if(zoom >= 0)
		return static_cast<int>(t - (d - static_cast<float>(col_offset)));
	return static_cast<int>(t) + std::abs(static_cast<int>(d) - col_offset);
}

} // namespace vm
