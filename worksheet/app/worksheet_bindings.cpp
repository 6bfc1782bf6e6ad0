// The worksheet grid's events and the worksheet's own controls, bound once at start.
#include "shell/vellumark.h"

void vellumark::BindWorksheetHandlers()
{
	tk::GridCtrl& g = worksheetgrid;
	g.WhenStartEdit = [this] { BmdWhenStartEdit(); };
	g.WhenEndEdit = [this] { BmdWhenEndEdit(); };
	g.WhenBeforeChangeCol = [this] { BmdWhenBeforeChangeCol(); };
	g.WhenBeforeChangeRow = [this] { BmdWhenBeforeChangeRow(); };
	g.WhenChangeRow = [this] { BmdChangedRow(); };
	g.WhenChangeCol = [this] { BmdChangedColumn(); };
	g.WhenCursor = [this] { BmdWhenCursor(); };
	g.WhenCreateRow = [this] { RefreshRowNumbers(); };
	g.WhenNewRow = [this] { RefreshRowNumbers(); };
	g.WhenRemovedRow = [this] { RefreshRowNumbers(); };
	g.WhenUpdateCell = [this] { LoadFullText(); };
	g.WhenLeftClick = [this] { SyncEditorFollowCursor(); };
	g.WhenBar = [this](tk::Bar& bar) { GridMenu(bar); };
	fulltextedit.WhenAction = [this] { FullTextToCell(); };
	findreplacedialog.findreplacebutton.WhenAction = [this] { OnFindReplace(); };
	splitdialog.splitbutton.WhenAction = [this] { OnSplitMerge(); };
	syncexitbutton.WhenAction = [this] { CloseSyncEditor(); };
	syncaddbutton.WhenAction = [this] { AddColumnSync(); };
	syncremovebutton.WhenAction = [this] { RemoveColumnSync(); };
	syncremoveallbutton.WhenAction = [this] { RemoveAllColumnSync(); };
	syncindicatorbutton.WhenAction = [this] { ToggleRowHeightIndicator(); };
	syncrowheight.WhenAction = [this] { SetSyncRowHeight(); };
	// The step a first start uses; a stored window state replaces it.
	syncrowheight.SetData(40);
	synccolumnlist.WhenLeftClick = [this] { OnSyncColumnSelect(); };
}
