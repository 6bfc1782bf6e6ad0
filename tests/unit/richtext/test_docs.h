#pragma once
// Small documents built for the rich-text tests.
#include <initializer_list>

#include "toolkit/core/utf8.h"
#include "toolkit/richtext/rich_text.h"

namespace tk::test {

// One plain paragraph per text.
inline RichText Doc(std::initializer_list<const char*> paras)
{
	RichText t;
	t.blocks.clear();
	for(const char* p : paras)
		t.AddPara().runs = {{ToUtf32(p), RichCharFormat()}};
	return t;
}

// Paragraph text i of the document.
inline std::string ParaText(const RichText& t, size_t i)
{
	return i < t.blocks.size() ? ToUtf8(t.blocks[i].para.GetText()) : std::string("<none>");
}

} // namespace tk::test
