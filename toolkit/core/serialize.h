#pragma once
// Binary serialisation: one Serialize(Stream&) body both writes and reads an object, and
// the framed store and load of one object to a file.
//
// Encodings, little-endian: integers as two's complement of their size; bool as one byte;
// a packed integer as value + 1 in one byte when that is 0 to 254, else byte 255 and
// value + 1 as a 4-byte integer; a string as its packed byte count and the bytes; a list as
// its packed count and each element.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tk {

class Stream {
public:
	// A stream that writes into its own buffer.
	Stream() = default;
	// A stream that reads `data`, which must outlive it.
	explicit Stream(std::string_view data) : loading_(true), input_(data) {}

	bool IsLoading() const { return loading_; }
	bool IsStoring() const { return !loading_; }

	// A read past the end (or SetError) marks the stream; further reads give zeros and
	// change nothing.
	bool IsError() const { return error_; }
	void SetError() { error_ = true; }
	// Reading: all input consumed.
	bool IsEof() const { return pos_ >= input_.size(); }
	size_t GetLeft() const { return input_.size() - pos_; }

	// Writing: the bytes so far.
	const std::string& GetResult() const { return output_; }

	// Writes the bytes, or reads as many into them.
	void SerializeRaw(void* data, size_t size);

	template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
	Stream& operator%(T& v)
	{
		unsigned char b[sizeof(T)];
		using U = std::make_unsigned_t<T>;
		if(IsStoring()) {
			U u = static_cast<U>(v);
			for(size_t i = 0; i < sizeof(T); i++)
				b[i] = static_cast<unsigned char>(u >> (8 * i));
			Put(b, sizeof b);
		}
		else if(Get(b, sizeof b)) {
			U u = 0;
			for(size_t i = 0; i < sizeof(T); i++)
				u = static_cast<U>(u | static_cast<U>(static_cast<U>(b[i]) << (8 * i)));
			v = static_cast<T>(u);
		}
		return *this;
	}
	Stream& operator%(bool& v);
	Stream& operator%(double& v);
	Stream& operator%(std::string& s);

	template <class T>
	Stream& operator%(std::vector<T>& list)
	{
		int32_t count = static_cast<int32_t>(list.size());
		Pack(count);
		if(IsLoading()) {
			// Every element takes at least one byte, so a count beyond the input is damage.
			if(error_ || count < 0 || static_cast<size_t>(count) > GetLeft()) {
				SetError();
				return *this;
			}
			std::vector<T> loaded(static_cast<size_t>(count));
			for(T& item : loaded)
				*this % item;
			if(!error_)
				list = std::move(loaded);
		}
		else
			for(T& item : list)
				*this % item;
		return *this;
	}

	// The packed integer.
	void Pack(int32_t& v);
	Stream& operator/(int32_t& v) { Pack(v); return *this; }

private:
	bool loading_ = false;
	bool error_ = false;
	std::string_view input_;
	size_t pos_ = 0;
	std::string output_;

	void Put(const void* data, size_t size) { output_.append(static_cast<const char*>(data), size); }
	bool Get(void* data, size_t size);
};

using SerializeFn = std::function<void(Stream&)>;

// The frame: "data", the fields, "end" and a zero byte, and the fields' byte count as a
// 4-byte integer.
std::string StoreFramed(const SerializeFn& serialize);
// Loads fields from a frame. When the frame is damaged (a mark missing, a read past the end,
// a count that does not match, bytes left over) every field gets back the value it had
// before, and false is returned.
bool LoadFramed(const SerializeFn& serialize, std::string_view data);

// Through tk::SaveFile, so a failed store leaves the old file as it was.
bool StoreToFile(const SerializeFn& serialize, const std::string& path);
bool LoadFromFile(const SerializeFn& serialize, const std::string& path);

// The same for an object with a member `void Serialize(Stream&)`.
template <class T>
bool StoreToFile(T& object, const std::string& path)
{
	return StoreToFile(SerializeFn([&object](Stream& s) { object.Serialize(s); }), path);
}
template <class T>
bool LoadFromFile(T& object, const std::string& path)
{
	return LoadFromFile(SerializeFn([&object](Stream& s) { object.Serialize(s); }), path);
}

} // namespace tk
