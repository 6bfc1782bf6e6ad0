#pragma once
// Where the image goes for a worksheet cell while image sync is on. Products are in single
// precision and conversions truncate toward zero, so positions match the ones the user set up.
namespace vm {

// The image's y offset for `row`: base − |trunc(step·zoom + step)| × (row − start).
int SyncOffsetY(int base_y, int step, float zoom, int row, int start_row);

// The image's x offset for a column whose COLUMNSYNC is `c` (0 counts as 1), with the marker's
// left edge `marker_left` and the column offset `col_offset`.
int ColumnSyncOffset(int c, int marker_left, int col_offset, float zoom);

} // namespace vm
