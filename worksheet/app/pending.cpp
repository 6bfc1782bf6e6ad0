// Services of this subsystem that the shell binds or calls and that are not built yet: each does
// the least its callers need. A service moves out of this file when it is built.
#include "shell/vellumark.h"

void vellumark::DragAndDrop(tk::Point, tk::PasteClip&) {}
void vellumark::DragLeave() {}
std::string vellumark::GetSelectionData(const std::string&) const { return dragtext; }
void vellumark::ChildGotFocus() {}
void vellumark::RemoveAllColumnSync() {}
void vellumark::SetSyncRowHeight() {}
void vellumark::SetupSearchFilter() {}
void vellumark::HideSearchFilter() {}
void vellumark::CopyCell() {}
void vellumark::PasteToCell() {}
void vellumark::CutCell() {}
void vellumark::CopyAllToClipboard() {}
void vellumark::GetValueFromAbove() {}
void vellumark::IncrementFromAbove() {}
void vellumark::CopyToClipboard(const std::string&) {}
void vellumark::SpecialSortMenu(tk::Bar&) {}
void vellumark::ShowFindReplace() {}
void vellumark::ShowSplitMerge() {}
void vellumark::OpenCellLinks() {}
void vellumark::SetStartRow() {}
void vellumark::SyncOff() {}
void vellumark::SetColumnOffset() {}
void vellumark::UpdateColumns() {}
void vellumark::RefreshRowNumbers() {}
void vellumark::GoFirstRow() {}
void vellumark::GoLastRow() {}
void vellumark::GoFirstColumn() {}
void vellumark::GoLastColumn() {}
void vellumark::GoLastVisibleColumn() {}
void vellumark::OpenSyncEditor() {}
void vellumark::AppendRow() {}
void vellumark::InsertRow() {}
void vellumark::DeleteRow() {}
void vellumark::CopyRowToClipboard() {}
void vellumark::ShowAllColumns() {}
void vellumark::HideEmptyColumns() {}
void vellumark::AddColumnSync() {}
void vellumark::NextImage() {}
void vellumark::BmdBeforeChangedColumn() {}
