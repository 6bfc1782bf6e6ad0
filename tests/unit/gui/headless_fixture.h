#pragma once
// Every test starts with a clean headless back end and leaves no window open.
#include <gtest/gtest.h>

#include "toolkit/backend/headless/headless.h"

class HeadlessTest : public ::testing::Test {
protected:
	tk::Headless& screen = tk::Headless::Get();
	void SetUp() override { screen.Reset(); }
	void TearDown() override { tk::CloseTopWindows(); }
};

// A control that records what happens to it.
class Probe : public tk::Ctrl {
public:
	explicit Probe(std::string name, std::vector<std::string>* log = nullptr) : name(std::move(name)), log(log) { WantFocus(); }
	std::string name;
	std::vector<std::string>* log;
	bool take_keys = false;
	int layouts = 0;

	void Note(const std::string& what) { if(log) log->push_back(name + ":" + what); }
	bool Key(tk::dword key, int) override { Note("key " + tk::GetKeyDesc(key)); return take_keys; }
	void GotFocus() override { Note("got"); }
	void LostFocus() override { Note("lost"); }
	void Layout() override { layouts++; }
	void LeftDown(tk::Point p, tk::dword) override { Note("down " + std::to_string(p.x) + "," + std::to_string(p.y)); }
};
