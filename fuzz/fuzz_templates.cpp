// Template files, picklist files and the messages file come from coordinators: every reader of
// them must take any bytes. A template read and written back as Save Master Template writes it
// reads again with every column and every hint as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "templates/condition_script.h"
#include "templates/picklist.h"
#include "templates/template_index.h"
#include "templates/template_reader.h"
#include "templates/template_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view text(reinterpret_cast<const char*>(data), size);
	for(vm::TemplatePass pass : {vm::TemplatePass::Load, vm::TemplatePass::NewFromTemplate}) {
		vm::TemplateRead read = vm::ReadTemplate(text, pass, true);
		const std::string written =
			vm::WriteTemplate({read.templateid, read.fulltextcol.value_or(-1), read.rowsync.value_or(0), read.version,
			                   read.author},
			                  read.rows, vm::TemplateLayout::Master);
		if(pass != vm::TemplatePass::Load)
			continue;
		vm::TemplateRead again = vm::ReadTemplate(written, pass, true);
		if(again.rows.size() != read.rows.size())
			std::abort();
		for(size_t r = 0; r < read.rows.size(); r++)
			if(again.rows[r][vm::kHintCell].ToString() != read.rows[r][vm::kHintCell].ToString())
				std::abort();
	}
	vm::TemplateFileKey(text, false);
	tk::VectorMap<std::string, std::string> messages;
	vm::ReadScriptMessages(text, messages);
	vm::PickListFileLines(text);
	vm::ScriptName(text);
	vm::CleanPickListName(text, true);
	return 0;
}
