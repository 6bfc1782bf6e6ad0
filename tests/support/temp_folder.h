#pragma once
// A fresh temporary folder for one test, removed with everything in it when the test ends.
#include <string>

namespace testing_support {

class TempFolder {
public:
	TempFolder();
	~TempFolder();
	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	const std::string& Path() const { return path_; }
	std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
	std::string path_;
};

} // namespace testing_support
