#include "toolkit/esc/esc_ast.h"

namespace tk {

EscAst::~EscAst()
{
	if(kids.empty() && !bind)
		return;
	// Each node's children are moved out before it goes, so no destructor below finds any.
	std::vector<std::unique_ptr<EscAst>> pending;
	auto take = [&pending](EscAst& n) {
		for(auto& k : n.kids)
			if(k)
				pending.push_back(std::move(k));
		n.kids.clear();
		if(n.bind)
			pending.push_back(std::move(n.bind));
	};
	take(*this);
	while(!pending.empty()) {
		std::unique_ptr<EscAst> n = std::move(pending.back());
		pending.pop_back();
		take(*n);
	}
}

} // namespace tk
