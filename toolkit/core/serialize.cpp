/*
 * Runs one serialize function in both directions: a writing Stream appends to its buffer, a
 * reading one copies from its input and moves a position forward. A failed read sets an error flag
 * that stays set, so LoadPayload checks it once at the end. LoadFramed tests marks and length
 * before a field changes, and puts the old values back if reading then fails.
 */
#include "toolkit/core/serialize.h"

#include "toolkit/core/files.h"

namespace tk {

void Stream::SerializeRaw(void* data, size_t size)
{
	if(IsStoring())
		Put(data, size);
	else
		Get(data, size);
}

bool Stream::Get(void* data, size_t size)
{
	// Comparing with what is left, not adding size to pos_, cannot overflow. SerializeRaw ignores
	// the result, so its caller finds zeros after a failure.
	if(error_ || size > GetLeft()) {
		error_ = true;
		std::memset(data, 0, size);
		return false;
	}
	std::memcpy(data, input_.data() + pos_, size);
	pos_ += size;
	return true;
}

Stream& Stream::operator%(bool& v)
{
	uint8_t b = v ? 1 : 0;
	*this % b;
	if(IsLoading() && !error_)
		v = b != 0;
	return *this;
}

Stream& Stream::operator%(double& v)
{
	uint64_t bits;
	std::memcpy(&bits, &v, sizeof bits);
	*this % bits;
	if(IsLoading() && !error_)
		std::memcpy(&v, &bits, sizeof bits);
	return *this;
}

Stream& Stream::operator%(std::string& s)
{
	int32_t size = static_cast<int32_t>(s.size());
	Pack(size);
	if(IsStoring()) {
		Put(s.data(), s.size());
		return *this;
	}
	// Tested before the assign, so a damaged count neither reads past the input nor changes s.
	if(error_ || size < 0 || static_cast<size_t>(size) > GetLeft()) {
		SetError();
		return *this;
	}
	s.assign(input_.data() + pos_, static_cast<size_t>(size));
	pos_ += static_cast<size_t>(size);
	return *this;
}

void Stream::Pack(int32_t& v)
{
	if(IsStoring()) {
		// Unsigned addition wraps, so -1 is stored as 0 and 253 as 254, one byte each. 254 would
		// give 255, the mark, so it takes five bytes.
		uint32_t stored = static_cast<uint32_t>(v) + 1u;
		if(v >= -1 && v <= 253) {
			uint8_t b = static_cast<uint8_t>(stored);
			*this % b;
		}
		else {
			uint8_t mark = 255;
			*this % mark % stored;
		}
		return;
	}
	uint8_t b = 0;
	*this % b;
	uint32_t stored = b;
	if(b == 255)
		*this % stored;
	if(!error_)
		v = static_cast<int32_t>(stored - 1u);
}

namespace {

constexpr char kStart[4] = {'d', 'a', 't', 'a'};
constexpr char kEnd[4] = {'e', 'n', 'd', '\0'};

std::string Payload(const SerializeFn& serialize)
{
	Stream out;
	serialize(out);
	return out.GetResult();
}

bool LoadPayload(const SerializeFn& serialize, std::string_view payload)
{
	Stream in(payload);
	serialize(in);
	return !in.IsError() && in.IsEof();
}

} // namespace

std::string StoreFramed(const SerializeFn& serialize)
{
	std::string payload = Payload(serialize);
	std::string frame(kStart, 4);
	frame += payload;
	frame.append(kEnd, 4);
	uint32_t count = static_cast<uint32_t>(payload.size());
	for(int i = 0; i < 4; i++)
		frame += static_cast<char>(count >> (8 * i));
	return frame;
}

bool LoadFramed(const SerializeFn& serialize, std::string_view data)
{
	if(data.size() < 12 || std::memcmp(data.data(), kStart, 4) != 0 ||
	   std::memcmp(data.data() + data.size() - 8, kEnd, 4) != 0)
		return false;
	Stream tail(data.substr(data.size() - 4));
	uint32_t count = 0;
	tail % count;
	std::string_view payload = data.substr(4, data.size() - 12);
	if(count != payload.size())
		return false;
	// The snapshot comes from the same function in its storing direction, so serialize must write
	// every field it reads for the rollback to restore them all.
	std::string before = Payload(serialize);
	if(LoadPayload(serialize, payload))
		return true;
	LoadPayload(serialize, before);
	return false;
}

bool StoreToFile(const SerializeFn& serialize, const std::string& path)
{
	return SaveFile(path, StoreFramed(serialize));
}

bool LoadFromFile(const SerializeFn& serialize, const std::string& path)
{
	bool ok = false;
	std::string data = LoadFile(path, &ok);
	return ok && LoadFramed(serialize, data);
}

} // namespace tk
