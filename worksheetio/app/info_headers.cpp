// The header forms: the QDX info form and the three upload header dialogs, opened from the Tools
// menu's "View/Edit Info Headers" and by the writers when a header is incomplete.
#include "shell/vellumark.h"

#include "toolkit/core/charset.h"
#include "toolkit/core/translate.h"

namespace {

// Opens (or reopens) a non-modal dialog owned by the window that holds the focus.
void Reopen(tk::TopWindow& dialog)
{
	if(dialog.IsOpen())
		dialog.Close();
	dialog.Open(tk::TopWindow::GetActiveWindow());
}

} // namespace

void vellumark::InfoHeadersMenu(tk::Bar& bar)
{
	if(settings.exportqdx == 1)
		bar.Add(tk::t_("QDX Info"), [this] { QdxInfo(); });
	if(settings.exportbmd == 1)
		bar.Add(tk::t_("FreeBMD Info"), [this] { FreeBmdInfo(); });
	if(settings.exportcen == 1)
		bar.Add(tk::t_("FreeCEN Info"), [this] { FreeCenInfo(); });
	if(settings.exportreg == 1)
		bar.Add(tk::t_("FreeREG Info"), [this] { FreeRegInfo(); });
}

void vellumark::QdxInfo()
{
	infodialog.ok.WhenAction = [this] { CloseVellumarkDialog(); };
	infodialog.cancel.WhenAction = [this] { CloseQdxInfo(); };
	infodialog.Title(settings.qdx_info_title);
	// The titles are the QDXLABEL settings as they stand now (an empty one gives an empty title).
	const std::string* labels[vm::VellumarkDialog::kFields] = {
		&settings.qdxlabel1, &settings.qdxlabel2, &settings.qdxlabel3, &settings.qdxlabel4, &settings.qdxlabel5,
		&settings.qdxlabel6, &settings.qdxlabel7, &settings.qdxlabel8, &settings.qdxlabel9, &settings.qdxlabel10};
	for(int i = 0; i < vm::VellumarkDialog::kFields; i++)
		infodialog.FieldTitle(i).SetText(*labels[i]);
	Reopen(infodialog);
	infodialog.Value(0).SetFocus();
	infodialog.Value(0).SetSelection(0, 0);
	infodialog.cancel.SetLabel(tk::t_("Cancel"));
	infodialog.ok.SetLabel(tk::t_("Ok"));
}

void vellumark::CloseQdxInfo() { infodialog.Close(); }
void vellumark::CloseVellumarkDialog() { infodialog.Close(); }
void vellumark::ClearQdxInfo() { infodialog.ClearValues(); }

void vellumark::FreeBmdInfo()
{
	freebmddialog.ok.WhenAction = [this] { OnFreeBmdInfoOk(); };
	freebmddialog.Title(tk::t_("FreeBMD Header Information"));
	Reopen(freebmddialog);
	// The set the writers will write in, which the header names.
	freebmddialog.Fill(freebmdinfo, tk::GetCharsetName(tk::ResolveCharset(WriteCharset())));
	freebmddialog.cancel.SetLabel(tk::t_("Cancel"));
	freebmddialog.ok.SetLabel(tk::t_("Ok"));
}

void vellumark::FreeCenInfo()
{
	freecendialog.ok.WhenAction = [this] { OnFreeCenInfoOk(); };
	freecendialog.Title(tk::t_("FreeCEN Header Information"));
	Reopen(freecendialog);
	freecendialog.Fill(freeceninfo);
	freecendialog.cancel.SetLabel(tk::t_("Cancel"));
	freecendialog.ok.SetLabel(tk::t_("Ok"));
}

void vellumark::FreeRegInfo()
{
	freeregdialog.ok.WhenAction = [this] { OnFreeRegInfoOk(); };
	freeregdialog.Title(tk::t_("FreeREG Header Information"));
	Reopen(freeregdialog);
	if(freereginfo.size() < 15)
		freereginfo.resize(15);
	freereginfo[0] = "+INFO";
	freeregdialog.Fill(freereginfo, tk::GetCharsetName(tk::ResolveCharset(WriteCharset())));
	freeregdialog.cancel.SetLabel(tk::t_("Cancel"));
	freeregdialog.ok.SetLabel(tk::t_("Ok"));
}

void vellumark::OnFreeBmdInfoOk()
{
	std::vector<std::string> e = freebmddialog.Entries();
	if(freebmdinfo.size() < e.size())
		freebmdinfo.resize(e.size());
	std::copy(e.begin(), e.end(), freebmdinfo.begin());
	freebmddialog.Close();
}

void vellumark::OnFreeCenInfoOk()
{
	std::vector<std::string> e = freecendialog.Entries();
	if(freeceninfo.size() < e.size())
		freeceninfo.resize(e.size());
	std::copy(e.begin(), e.end(), freeceninfo.begin());
	freecendialog.Close();
}

void vellumark::OnFreeRegInfoOk()
{
	freereginfo = freeregdialog.Entries();
	freeregdialog.Close();
}
