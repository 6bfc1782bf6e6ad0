// Runs a fuzz target once over every file of the given folders or files, so the seed corpus and
// every crash once found stay regression tests in ordinary builds.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static void RunOne(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int main(int argc, char** argv)
{
	int runs = 0;
	LLVMFuzzerTestOneInput(nullptr, 0);
	for(int i = 1; i < argc; i++) {
		std::filesystem::path arg(argv[i]);
		std::error_code ec;
		if(std::filesystem::is_directory(arg, ec)) {
			for(auto& entry : std::filesystem::recursive_directory_iterator(arg, ec))
				if(entry.is_regular_file()) {
					RunOne(entry.path());
					runs++;
				}
		}
		else if(std::filesystem::is_regular_file(arg, ec)) {
			RunOne(arg);
			runs++;
		}
	}
	std::printf("replayed %d inputs\n", runs + 1);
	return 0;
}
