// A user's text file in each set it may come in: the letters it reads as, and the bytes an
// unedited, an edited and an outgrown text are written back with.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/letter_names.h"
#include "tests/support/user_text_fixtures.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/utf8.h"

namespace {

using testing_support::Encoded;
using testing_support::kTextKinds;
using testing_support::TextKind;

const std::string kText = "Ojciec: Fran\xC3\xA7ois M\xC3\xBCller\r\nur. 1850";

TEST(UserText, EveryKindReadsWithItsLettersAndGoesBackAsItCame)
{
	for(const TextKind& kind : kTextKinds) {
		SCOPED_TRACE(kind.name);
		const std::string bytes = Encoded(kText, kind);
		tk::TextForm form;
		const std::string text = tk::ReadUserText(bytes, tk::CHARSET_UTF8, &form);
		EXPECT_EQ(text, kind.stray ? testing_support::WithStray(kText) : kText);
		EXPECT_EQ(form.badbytes, kind.stray ? 1u : 0u);
		EXPECT_EQ(tk::EncodeUserText(text, form), bytes);
		// As an editor hands it back: the stray byte shown as U+FFFD, lines ending with LF alone.
		std::string shown = tk::ReplaceAll(tk::ReplaceInvalidUtf8(text), "\r\n", "\n");
		EXPECT_EQ(tk::EncodeUserText(shown, form), bytes);
		// Edited on another line, the stray byte's line still goes back as it came.
		EXPECT_EQ(tk::EncodeUserText(shown + " zm. 1920", form), Encoded(kText + " zm. 1920", kind));
		int unheld = -1;
		EXPECT_EQ(tk::EncodeUserText(shown, form, &unheld), bytes);
		EXPECT_EQ(unheld, 0);
	}
}

TEST(UserText, ALetterTheSetLacksSendsTheTextToUtf8AndSaysWhichSetLackedIt)
{
	for(const TextKind& kind : kTextKinds) {
		SCOPED_TRACE(kind.name);
		tk::TextForm form;
		tk::ReadUserText(Encoded(kText, kind), tk::CHARSET_UTF8, &form);
		int unheld = -1;
		const std::string edited = kText + " \xC5\x81\xC3\xB3" "d\xC5\xBA"; // Łódź
		const std::string bytes = tk::EncodeUserText(edited, form, &unheld);
		if(kind.charset == tk::CHARSET_WIN1252) {
			EXPECT_EQ(unheld, tk::CHARSET_WIN1252);
			EXPECT_EQ(bytes, edited);
			EXPECT_EQ(form.charset, tk::CHARSET_UTF8);
		}
		else {
			EXPECT_EQ(unheld, 0);
			EXPECT_EQ(bytes, kind.stray ? edited : Encoded(edited, kind)); // the stray line was not handed back
		}
	}
}

// Texts of names in many scripts, new files in every set a user sets and files read in it, with
// either line end: the bytes written read back to every letter, in the set while it holds them
// all, else in UTF-8 with the set that lacked one named; never a letter as a blank.
TEST(UserText, EverySetWritesBackEveryLetterOfNamesInAnyScript)
{
	std::mt19937 random(52);
	for(int n = 0; n < 300; n++) {
		std::string text;
		for(int line = 0, lines = 1 + static_cast<int>(random() % 4); line < lines; line++) {
			text += line ? (random() % 2 ? "\r\n" : "\n") : "";
			for(int w = 0, words = 1 + static_cast<int>(random() % 3); w < words; w++)
				text += std::string(testing_support::kLetterNames[random() % std::size(testing_support::kLetterNames)]) + " ";
		}
		const int set = testing_support::LetterSet(random());
		for(bool read : {false, true}) {
			SCOPED_TRACE(text + " in set " + std::to_string(set) + (read ? ", read" : ", new"));
			tk::TextForm form = tk::NewTextForm(set);
			if(read) // a file of that set's own letters first, read as it is
				tk::ReadUserText(tk::Utf8ToCharset("Smith M\xC3\xBCller\n", form.charset), set, &form);
			const int was = form.charset;
			int unheld = -1;
			const std::string bytes = tk::EncodeUserText(text, form, &unheld);
			const bool holds = tk::CharsetHolds(text, was);
			EXPECT_EQ(unheld, holds ? 0 : was);
			EXPECT_EQ(form.charset, holds ? was : tk::CHARSET_UTF8);
			EXPECT_EQ(tk::ReadUserText(bytes, set), text);
		}
	}
}

TEST(UserText, EditedStrayLineTakesTheReplacementAndUtf16OddsAreCounted)
{
	tk::TextForm form;
	const std::string text = tk::ReadUserText("caf\xE9 au lait\nth\xC3\xA9 M\xC3\xBCller", tk::CHARSET_UTF8, &form);
	EXPECT_EQ(text, "caf\xE9 au lait\nth\xC3\xA9 M\xC3\xBCller");
	EXPECT_EQ(tk::EncodeUserText("caf\xEF\xBF\xBD au lait!\nth\xC3\xA9", form), "caf\xEF\xBF\xBD au lait!\nth\xC3\xA9");
	// An unpaired surrogate and an odd last byte read as U+FFFD each.
	EXPECT_EQ(tk::ReadUserText(std::string("\xFF\xFE" "a\0\x00\xD8" "b\0c", 9), tk::CHARSET_UTF8, &form),
	          "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
	EXPECT_EQ(form.badbytes, 2u);
	// A character beyond the basic plane goes as a surrogate pair and back.
	const std::string smile = "\xF0\x9F\x98\x80";
	form.mark = tk::TextMark::Utf16BE;
	EXPECT_EQ(tk::EncodeUserText(smile, form), std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6));
	EXPECT_EQ(tk::ReadUserText(std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), tk::CHARSET_UTF8), smile);
}

TEST(UserText, MixedLineEndsStayWithTheirLinesAndAnEditedLineKeepsTheEndItHad)
{
	const std::string bytes = "one\ntwo\r\nthree\nfour\r\nlast";
	struct Case { const char* why; std::string handed, written; };
	const Case cases[] = {
		{"unedited, as the TextPad hands it", "one\r\ntwo\r\nthree\r\nfour\r\nlast", bytes},
		{"unedited, as an editor of LF lines hands it", "one\ntwo\nthree\nfour\nlast", bytes},
		{"a line edited", "one\ntwo\nthree!\nfour\nlast", "one\ntwo\r\nthree!\nfour\r\nlast"},
		{"a line added", "one\ntwo\nnew\nthree\nfour\nlast", "one\ntwo\r\nnew\r\nthree\nfour\r\nlast"},
		{"a line removed", "one\nthree\nfour\nlast", "one\nthree\nfour\r\nlast"},
		{"the first line edited", "ONE\ntwo\nthree\nfour\nlast", "ONE\ntwo\r\nthree\nfour\r\nlast"},
		{"the last line ended", "one\ntwo\nthree\nfour\nlast\n", "one\ntwo\r\nthree\nfour\r\nlast\r\n"},
	};
	for(const Case& c : cases) {
		tk::TextForm form;
		ASSERT_EQ(tk::ReadUserText(bytes, tk::CHARSET_UTF8, &form), bytes);
		EXPECT_EQ(tk::EncodeUserText(c.handed, form), c.written) << c.why;
		// Saved again, the text keeps the ends it was written with.
		EXPECT_EQ(tk::EncodeUserText(c.handed, form), c.written) << c.why;
	}
	// A file of one kind of line end keeps it for every line, an added one too.
	tk::TextForm lf;
	tk::ReadUserText("a\nb\n", tk::CHARSET_UTF8, &lf);
	EXPECT_EQ(tk::EncodeUserText("a\nnew\nb\n", lf), "a\nnew\nb\n");
	tk::TextForm crlf;
	tk::ReadUserText("a\r\nb\r\n", tk::CHARSET_UTF8, &crlf);
	EXPECT_EQ(tk::EncodeUserText("a\nnew\nb\n", crlf), "a\r\nnew\r\nb\r\n");
	// A Windows-1252 file with mixed ends keeps its set and its ends.
	tk::TextForm latin;
	const std::string text = tk::ReadUserText("caf\xe9\r\nth\xe9\n", tk::CHARSET_UTF8, &latin);
	EXPECT_EQ(tk::EncodeUserText(text, latin), "caf\xe9\r\nth\xe9\n");
}

// A lone CR ends a line as LF and CR LF do: it reads as LF, alone or beside the others, and every
// line end of the file goes back as it came, those around an edited line too.
TEST(UserText, ALoneCrIsALineEndAndGoesBackAsItCame)
{
	struct Case {
		const char* why;
		std::string bytes, text; // the file, as it reads
		std::string handed, written; // an edit, as an editor of LF lines hands it, and as it is written
	};
	const Case cases[] = {
		{"CR only", "one\rtwo\rthree\r", "one\ntwo\nthree\n", "one\ntwo!\nthree\nnew\n",
		 "one\rtwo!\rthree\rnew\r"},
		{"CR only, no end after the last line", "one\rtwo", "one\ntwo", "one\r\ntwo", "one\rtwo"},
		{"all three", "first\nb\r\nc\rd\nlast\n", "first\nb\r\nc\nd\nlast\n", "first!\nb\nc\nd\nlast\n",
		 "first!\nb\r\nc\rd\nlast\n"},
		{"LF and CR", "a\rb\nc\r", "a\nb\nc\n", "a\nb\nc!\n", "a\rb\nc!\r"},
		{"a CR before CR LF", "a\r\r\nb", "a\n\r\nb", "a\n\nb", "a\r\r\nb"},
		{"empty lines", "\r\r\nx\r\r", "\n\r\nx\n\n", "\n\nx!\n\n", "\r\r\nx!\r\r"},
	};
	for(const Case& c : cases) {
		tk::TextForm form;
		EXPECT_EQ(tk::ReadUserText(c.bytes, tk::CHARSET_UTF8, &form), c.text) << c.why;
		tk::TextForm unedited = form;
		EXPECT_EQ(tk::EncodeUserText(c.text, unedited), c.bytes) << c.why;
		EXPECT_EQ(tk::EncodeUserText(c.handed, form), c.written) << c.why;
	}
	// In a set of its own, and with a stray byte on a line the edit leaves alone.
	tk::TextForm latin;
	const std::string text = tk::ReadUserText("caf\xe9\rth\xe9\r", tk::CHARSET_UTF8, &latin);
	EXPECT_EQ(text, "caf\xc3\xa9\nth\xc3\xa9\n");
	EXPECT_EQ(tk::EncodeUserText(text + "x", latin), "caf\xe9\rth\xe9\rx");
	tk::TextForm stray;
	const std::string utf8 = "th\xc3\xa9 Fran\xc3\xa7ois M\xc3\xbcller";
	const std::string bytes = "caf\xe9\r" + utf8 + "\r\nmilk\n";
	ASSERT_EQ(tk::ReadUserText(bytes, tk::CHARSET_UTF8, &stray), "caf\xe9\n" + utf8 + "\r\nmilk\n");
	EXPECT_EQ(tk::EncodeUserText("caf\xEF\xBF\xBD\n" + utf8 + "\nmilk!\n", stray), "caf\xe9\r" + utf8 + "\r\nmilk!\n");
}

// Lines that show alike go back each with its own bytes: two stray bytes that both show as
// U+FFFD, and a line holding U+FFFD itself beside a stray byte's line; also after a line added.
TEST(UserText, LinesThatShowAlikeGoBackEachWithItsOwnBytes)
{
	const std::string utf8 = "Fran\xC3\xA7ois M\xC3\xBCller Zo\xC3\xAB";
	const std::string bytes = "\xEF\xBF\xBD ok\ncaf\xE9\n" + utf8 + "\ncaf\xE8\n\xEF\xBF\xBD ok\r\nfin\xE9 ok\n";
	tk::TextForm form;
	const std::string text = tk::ReadUserText(bytes, tk::CHARSET_UTF8, &form);
	ASSERT_EQ(form.charset, tk::CHARSET_UTF8);
	const std::string shown = tk::ReplaceAll(tk::ReplaceInvalidUtf8(text), "\r\n", "\n");
	tk::TextForm unedited = form;
	EXPECT_EQ(tk::EncodeUserText(shown, unedited), bytes);
	tk::TextForm raw = form;
	EXPECT_EQ(tk::EncodeUserText(text, raw), bytes);
	// A line added at the top moves every line down one place.
	tk::TextForm moved = form;
	EXPECT_EQ(tk::EncodeUserText("new\n" + shown, moved), "new\r\n" + bytes);
}

TEST(UserText, TheShownTextOfAStrayByteIsValidUtf8AndAValidTextStaysAsItIs)
{
	std::string text = std::string(20, 'a') + "B\xE9n" + std::string(20, 'z') + "\xC3\xBC";
	tk::ShowInvalidUtf8(text);
	EXPECT_EQ(text, std::string(20, 'a') + "B\xEF\xBF\xBDn" + std::string(20, 'z') + "\xC3\xBC");
	std::string valid = "M\xC3\xBCller, \xE2\x82\xAC 5, " + std::string(30, 'x');
	const std::string before = valid;
	tk::ShowInvalidUtf8(valid);
	EXPECT_EQ(valid, before);
}

} // namespace
