#pragma once
// Person lists as genealogy sites give them for Smart Paste: a name line, then "key: value" lines,
// of which two carry per-person text before their colon, as record notes and burial lines do.
#include <string>

namespace testing_support {

// The SSN of person `i` of SsnPersonList.
inline std::string PersonSsn(int i)
{
	std::string n = std::to_string(100000 + i);
	return "4" + n.substr(0, 2) + "-" + n.substr(2, 2) + "-" + n.substr(4);
}

// With `shared_keys`, the per-person text stands behind the colon instead, so that every person
// has the same keys: a list of the same size and shape.
inline std::string SsnPersonList(int persons, bool shared_keys = false)
{
	static const char* const places[] = {"Leeds", "York", "Hull", "Ripon", "Selby"};
	std::string list;
	for(int i = 0; i < persons; i++) {
		std::string n = std::to_string(i);
		list += "Person" + n + " Smith\n";
		list += "SSN: " + PersonSsn(i) + "\n";
		list += "Born: " + std::to_string(1 + i % 28) + " Jan " + std::to_string(1880 + i % 40) + "\n";
		list += "Died: " + std::to_string(1 + i % 27) + " Feb " + std::to_string(1950 + i % 40) + "\n";
		list += "State: Ohio\n";
		list += (shared_keys ? "Record: " : "Record ") + std::to_string(4000 + i) + " retrieved 10:30 from index\n";
		list += (shared_keys ? "Buried at: " : "Buried at ") + std::string(places[i % 5]) + " " + n + ": yes\n";
	}
	return list;
}

} // namespace testing_support
