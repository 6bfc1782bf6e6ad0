#pragma once
// An HTML page as a browser reads it, through Python's own HTML parser: decoded by the set the
// page declares, character references resolved.
#include <string>

#include "toolkit/core/process.h"

namespace testing_support {

// The output holds "charset=" and the declared set on its first line, then each attribute as
// name=value and each text, trimmed, one a line.
inline tk::RunResult ReadHtmlPage(const std::string& path)
{
	const char* script = R"(
import sys, re, html.parser
data = open(sys.argv[1], 'rb').read()
cs = re.search(rb'charset="?([A-Za-z0-9_-]+)', data).group(1).decode()
out = ['charset=' + cs]
class Page(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        out.extend(k + '=' + (v or '') for k, v in attrs)
    def handle_data(self, d):
        if d.strip():
            out.append(d.strip())
Page(convert_charrefs=True).feed(data.decode(cs))
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)";
	tk::RunOptions o;
	o.capture_output = true;
	o.capture_error = true;
	return tk::RunProcess({"python3", "-c", script, path}, o);
}

// Whether `text` is one whole line of the reader's output.
inline bool HasLine(const std::string& output, const std::string& text)
{
	return ("\n" + output).find("\n" + text + "\n") != std::string::npos;
}

} // namespace testing_support
