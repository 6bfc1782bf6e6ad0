// The worksheet grid's events and the worksheet's own controls, bound once at start.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"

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
	// A long sort, whoever starts it (a header click, a special sort), shows the progress window;
	// its Stop leaves the rows in their order.
	g.WhenSortStep = [this](int done, int rows) {
		if(done >= rows) {
			const bool stopped = sortprogress && sortprogress->IsStopped();
			sortprogress.reset();
			NoteJobEnd(stopped ? tk::t_("Sort stopped: the rows keep their order") : std::string());
			return true;
		}
		if(!sortprogress) {
			sortprogress.emplace(progress, tk::t_("Sorting..."), static_cast<long long>(rows) * vm::JobProgress::kSortVisitsPerRow,
			                     rows, vm::JobProgress::CanStop);
			return true;
		}
		return sortprogress->Step(done);
	};
	// The grid's own row commands (its context menu, its keys) change the count the status line
	// shows, and leave the cursor on a row that the next keys are for.
	auto rows_changed = [this] {
		RefreshRowNumbers();
		if(!statusrecords.empty())
			SetRecordsSegment();
		FocusWorksheet();
	};
	g.WhenCreateRow = rows_changed;
	g.WhenNewRow = rows_changed;
	g.WhenRemovedRow = rows_changed;
	g.WhenUpdateCell = [this] { LoadFullText(); };
	g.WhenLeftClick = [this] { SyncEditorFollowCursor(); };
	g.WhenBar = [this](tk::Bar& bar) { GridMenu(bar); };
	fulltextedit.WhenAction = [this] { FullTextToCell(); };
	findreplacedialog.findreplacebutton.WhenAction = [this] { OnFindReplace(); };
	splitdialog.splitbutton.WhenAction = [this] { OnSplitMerge(); };
	// The Sync Editor reads and sets the column control's sync offsets and moves the sheet's cursor.
	syncexitbutton.WhenAction = Gated([this] { CloseSyncEditor(); });
	syncaddbutton.WhenAction = Gated([this] { AddColumnSync(); });
	syncremovebutton.WhenAction = Gated([this] { RemoveColumnSync(); });
	syncremoveallbutton.WhenAction = Gated([this] { RemoveAllColumnSync(); });
	syncindicatorbutton.WhenAction = [this] { ToggleRowHeightIndicator(); };
	syncrowheight.WhenAction = Gated([this] { SetSyncRowHeight(); });
	// The step a first start uses; a stored window state replaces it.
	syncrowheight.SetData(40);
	synccolumnlist.WhenLeftClick = Gated([this] { OnSyncColumnSelect(); });
}
