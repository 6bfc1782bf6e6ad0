/*
 * Checks how template files are found by the titles of their columns. A file's FIELD values are
 * folded and joined into one key, and walking a template folder fills an index from such keys to
 * paths. Other cases cover the choice of the template folder and the refusal of file names that
 * are paths. The tree case works on real files in a temporary folder.
 */
#include "templates/template_index.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"

namespace {

TEST(TemplateIndex, KeyRules)
{
	const std::string a = "{TEMPLATE=x}{FIELD=Surname>>}{FIELD=Fore-name}{FIELD=AGE}";
	const std::string b = "junk{FIELD= surname }{FIELD=Forename}{FIELD=a\r\nge}";
	EXPECT_EQ(vm::TemplateFileKey(a, true), "surnameforenameage");
	EXPECT_EQ(vm::TemplateFileKey(b, true), "surnameforenameage");
	// A second "=" spoils the entry, so a=b adds nothing to the key and c stands alone.
	EXPECT_EQ(vm::TemplateFileKey("{FIELD=a=b}{FIELD=c}", true), "c");
	EXPECT_EQ(vm::TemplateFileKey("FIELD=a", true), "");
	EXPECT_EQ(vm::TemplateFileKey("{TEMPLATE=a}", true), "");
	EXPECT_EQ(vm::TemplateFileKey("{field=a}", true), "");
}

TEST(TemplateIndex, TreeOrderAndFolders)
{
	testing_support::TempFolder temp;
	const std::string root = temp.Path() + "/templates";
	// The empty name creates the root itself before the folders below it.
	for(const char* d : {"", "/sub", "/tpl", "/tmp", "/sub/deep"})
		tk::RealizeDirectory(root + d);
	tk::SaveFile(root + "/a.tpl", "{FIELD=A}");
	tk::SaveFile(root + "/sub/a.tpl", "{FIELD=a}");
	tk::SaveFile(root + "/tpl/b.tpl", "{FIELD=B}");
	tk::SaveFile(root + "/tmp/c.tpl", "{FIELD=C}");
	tk::SaveFile(root + "/sub/deep/d.tpl", "{FIELD=D}");
	tk::SaveFile(root + "/none.tpl", "no braces");
	tk::SaveFile(root + "/e.txt", "{FIELD=E}");
	vm::TemplateIndex index;
	vm::IndexTemplateTree(index, root, true, tk::CHARSET_UTF8);
	ASSERT_EQ(index.GetCount(), 3);
	// Two files share the key a; Get returns the one in /sub, not the one in the root.
	EXPECT_EQ(index.Get("a", ""), root + "/sub/a.tpl");
	EXPECT_TRUE(index.Contains("c"));
	EXPECT_FALSE(index.Contains("b"));
	EXPECT_FALSE(index.Contains("d"));
	EXPECT_EQ(index.GetKey(2), "a");
	EXPECT_EQ(vm::TemplatesRoot("  " + root + "/sub ", "fallback"), root + "/sub");
	EXPECT_EQ(vm::TemplatesRoot(root + "/missing", "fallback"), "fallback");
	EXPECT_EQ(vm::TemplatesRoot("  ", "fallback"), "fallback");
}

TEST(TemplateIndex, SafeFileNames)
{
	for(const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"})
		EXPECT_FALSE(vm::IsSafeFileName(bad)) << bad;
	// The length is given because a plain literal would end at the NUL and test just "a".
	EXPECT_FALSE(vm::IsSafeFileName(std::string_view("a\0b", 3)));
	for(const char* good : {"census", "census.1881", "a..b", "new doc"})
		EXPECT_TRUE(vm::IsSafeFileName(good)) << good;
}

} // namespace
