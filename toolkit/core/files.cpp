#include "toolkit/core/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

std::string LoadFile(const std::string& path, bool* ok)
{
	std::string data;
	int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if(fd < 0) {
		if(ok) *ok = false;
		return data;
	}
	struct stat st{};
	if(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
		data.reserve(static_cast<size_t>(st.st_size));
	char buffer[65536];
	bool good = true;
	for(;;) {
		ssize_t n = ::read(fd, buffer, sizeof buffer);
		if(n < 0) {
			if(errno == EINTR)
				continue;
			good = false;
			break;
		}
		if(n == 0)
			break;
		data.append(buffer, static_cast<size_t>(n));
	}
	::close(fd);
	if(!good)
		data.clear();
	if(ok) *ok = good;
	return data;
}

static bool WriteAll(int fd, std::string_view data)
{
	const char* p = data.data();
	size_t left = data.size();
	while(left > 0) {
		ssize_t n = ::write(fd, p, left);
		if(n < 0) {
			if(errno == EINTR)
				continue;
			return false;
		}
		p += n;
		left -= static_cast<size_t>(n);
	}
	return true;
}

bool SaveFile(const std::string& path, std::string_view data)
{
	std::string temp = path + ".XXXXXX";
	int fd = ::mkstemp(temp.data());
	if(fd < 0)
		return false;
	// Files the program writes are readable by everyone, as a plain create would leave them.
	mode_t mask = ::umask(0);
	::umask(mask);
	::fchmod(fd, 0666 & ~mask);
	bool good = WriteAll(fd, data);
	good = (::close(fd) == 0) && good;
	if(good && ::rename(temp.c_str(), path.c_str()) == 0)
		return true;
	::unlink(temp.c_str());
	return false;
}

std::string GetExeFilePath()
{
	char buffer[PATH_MAX];
	ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
	if(n <= 0)
		return std::string();
	return std::string(buffer, static_cast<size_t>(n));
}

std::string GetExeFolder()
{
	std::string path = GetExeFilePath();
	size_t slash = path.rfind('/');
	if(slash == std::string::npos)
		return std::string();
	return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string AppendFileName(const std::string& folder, const std::string& name)
{
	if(folder.empty())
		return name;
	if(name.empty())
		return folder;
	bool folder_slash = folder.back() == '/';
	bool name_slash = name.front() == '/';
	if(folder_slash && name_slash)
		return folder + name.substr(1);
	if(folder_slash || name_slash)
		return folder + name;
	return folder + "/" + name;
}

} // namespace tk
