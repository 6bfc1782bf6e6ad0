/*
 * Builds the paragraph format form and converts between its fields and a RichParaFormat. Execute
 * fills the fields with Set, runs the dialog modally and reads them back with Get. Set also stores
 * the whole format in `base`, from which Get starts, so Set has to come first for unreadable
 * fields to fall back on the paragraph's own values.
 */
#include "toolkit/richtext/rich_para_dialog.h"
#include "toolkit/core/translate.h"

#include <algorithm>
#include <climits>

namespace tk {

namespace {

constexpr int kMaxLength = 10000; // dots: beyond any page

// A null field returns `old` as it is, unclamped. A number is clamped here again, whatever the
// field let through: with `lo` 0, -50 becomes 0.
int Read(const EditInt& e, int old, int lo)
{
	int v = e.GetData();
	return v == INT_NULL ? old : std::clamp(v, lo, kMaxLength);
}

} // namespace

RichParaDialog::RichParaDialog()
{
	Title(t_("Paragraph format"));
	SetRect(RectC(0, 0, 330, 262));
	align.Add(RichParaFormat::LEFT, "Left").Add(RichParaFormat::CENTER, "Center")
		.Add(RichParaFormat::RIGHT, "Right").Add(RichParaFormat::JUSTIFY, "Justify");
	bullet.Add(RichParaFormat::NONE, "None").Add(RichParaFormat::BOX, "Box")
		.Add(RichParaFormat::WHITE_BOX, "White box").Add(RichParaFormat::ROUND, "Round")
		.Add(RichParaFormat::WHITE_ROUND, "White round").Add(RichParaFormat::TEXT, "Text");
	const char* names[7] = {"Alignment:", "Left indent (dots):", "Right indent (dots):", "First line (dots):",
	                        "Space before (dots):", "Space after (dots):", "Bullet:"};
	Ctrl* fields[7] = {&align, &left, &right, &indent, &before, &after, &bullet};
	// Rows are 28 dots apart, so the seventh ends at 8 + 168 + 22 = 198, just above the page break
	// option at 204.
	for(int i = 0; i < 7; i++) {
		labels[i].SetText(names[i]);
		Add(labels[i].LeftPos(8, 150).TopPos(8 + 28 * i, 22));
		Add(fields[i]->LeftPos(162, 160).TopPos(8 + 28 * i, 22));
	}
	left.MinMax(0, kMaxLength);
	right.MinMax(0, kMaxLength);
	// Only the first line may go negative, which makes it start left of the other lines.
	indent.MinMax(-kMaxLength, kMaxLength);
	before.MinMax(0, kMaxLength);
	after.MinMax(0, kMaxLength);
	newpage.SetLabel(t_("Page break before"));
	Add(newpage.LeftPos(8, 200).TopPos(204, 20));
	ok.SetLabel(t_("OK"));
	cancel.SetLabel(t_("Cancel"));
	Add(ok.RightPos(116, 100).BottomPos(8, 24));
	Add(cancel.RightPos(8, 100).BottomPos(8, 24));
	ok.WhenAction = [this] { Break(IDOK); };
	cancel.WhenAction = [this] { Break(IDCANCEL); };
}

void RichParaDialog::Set(const RichParaFormat& f)
{
	base = f;
	align.SetKey(static_cast<int>(f.align));
	bullet.SetKey(static_cast<int>(f.bullet));
	left.SetData(f.left);
	right.SetData(f.right);
	indent.SetData(f.indent);
	before.SetData(f.before);
	after.SetData(f.after);
	newpage.Set(f.newpage);
}

RichParaFormat RichParaDialog::Get() const
{
	RichParaFormat f = base;
	// With nothing selected there is no key to convert, so the value from `base` stays.
	if(align.GetIndex() >= 0)
		f.align = static_cast<RichParaFormat::Align>(align.GetKeyInt());
	if(bullet.GetIndex() >= 0)
		f.bullet = static_cast<RichParaFormat::Bullet>(bullet.GetKeyInt());
	f.left = Read(left, f.left, 0);
	f.right = Read(right, f.right, 0);
	f.indent = Read(indent, f.indent, -kMaxLength);
	f.before = Read(before, f.before, 0);
	f.after = Read(after, f.after, 0);
	f.newpage = newpage.IsChecked();
	return f;
}

bool RichParaDialog::Execute(RichParaFormat& f)
{
	Set(f);
	// `f` isn't touched unless OK closed the dialog.
	if(Run() != IDOK)
		return false;
	f = Get();
	return true;
}

} // namespace tk
