#pragma once
// A folder where no file can be written: a small tmpfs mounted for the test and filled to the last
// block or made read-only (as root, which this machine and CI are), or else a folder without write
// permission.
// Files put there before Fill() stay readable.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <utility>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

class FullDisk {
public:
	// `path` must be an empty folder, or not exist yet; `size` is room for the files put there first.
	explicit FullDisk(std::string path, const std::string& size = "256k") : path_(std::move(path))
	{
		::mkdir(path_.c_str(), 0755);
		std::string options = "size=" + size + ",mode=0755";
		mounted_ = ::geteuid() == 0 && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
	}
	~FullDisk()
	{
		if(mounted_)
			::umount2(path_.c_str(), MNT_DETACH);
		else
			::chmod(path_.c_str(), 0755);
	}
	FullDisk(const FullDisk&) = delete;
	FullDisk& operator=(const FullDisk&) = delete;

	const std::string& Path() const { return path_; }
	std::string File(const std::string& name) const { return path_ + "/" + name; }

	void Fill()
	{
		if(!mounted_) {
			ASSERT_EQ(::chmod(path_.c_str(), 0555), 0);
			return;
		}
		int fd = ::open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		ASSERT_GE(fd, 0);
		static const char block[4096] = {};
		while(::write(fd, block, sizeof block) > 0) {
		}
		// Then the last part block, byte by byte.
		while(::write(fd, block, 1) > 0) {
		}
		EXPECT_EQ(errno, ENOSPC);
		::close(fd);
	}

	// The folder can no longer be written at all, the files put there first staying readable: the
	// tmpfs made read-only, or else its write permission taken away.
	void ReadOnly()
	{
		if(mounted_)
			ASSERT_EQ(::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
		else
			ASSERT_EQ(::chmod(path_.c_str(), 0555), 0);
	}

private:
	std::string path_;
	bool mounted_ = false;
};

} // namespace testing_support
