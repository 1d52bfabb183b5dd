#pragma once
// The array preference encoding: bools, int arrays and 3-vectors kept in the plain preference store.
//
// A bool is the int 1 (true) or 0 (false); only a stored 1 reads true. A typed array is the Base64 text
// (RFC 4648, standard alphabet, "=" padding, no line breaks) of a type byte (0 float, 1 int32) followed by
// each element as 4 little-endian bytes. Players' devices already hold values in this form, so it is read
// and written exactly so.
//
// Nothing here throws on bad stored data: a read that cannot use the stored value says so in its result
// and logs why.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace prefsx {

enum class ArrayType : std::uint8_t { Float = 0, Int32 = 1 };

// "Float" or "Int32": the names the log texts use.
std::string_view TypeName(ArrayType type);

enum class ReadStatus {
    Ok,           // the values are the stored array
    Absent,       // no such key
    NotBase64,    // the stored text is not Base64
    WrongLength,  // the bytes are not a type byte followed by whole 4-byte elements
    WrongType,    // the type byte is not the one asked for
};

template <class T>
struct ArrayRead {
    ReadStatus status = ReadStatus::Absent;
    std::vector<T> values;  // empty unless status is Ok
    bool ok() const { return status == ReadStatus::Ok; }
};

// The stored text of an array of the given elements (the empty array encodes as the type byte alone).
std::string EncodeIntArray(std::span<const std::int32_t> values);
std::string EncodeFloatArray(std::span<const float> values);

// Decodes a stored text; never reports Absent.
ArrayRead<std::int32_t> DecodeIntArray(std::string_view text);
ArrayRead<float> DecodeFloatArray(std::string_view text);

}  // namespace prefsx

class PlayerPrefsX {
public:
    // Bools: the int 1 or 0.
    static bool SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);

    // Int arrays. An empty array is not written: it is logged and the stored value stays as it was.
    static bool SetIntArray(std::string_view key, std::span<const std::int32_t> values);
    // The stored ints in order; empty when the key is absent or its value cannot be used.
    static std::vector<std::int32_t> GetIntArray(std::string_view key);
    // As GetIntArray, telling why nothing was read.
    static prefsx::ArrayRead<std::int32_t> ReadIntArray(std::string_view key);

    // 3-vectors: a float array of the three coordinates.
    static bool SetVector3(std::string_view key, engine::Vec3 value);
    // The first three stored floats; (0, 0, 0) when fewer than three can be read.
    static engine::Vec3 GetVector3(std::string_view key);
    static engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultValue);

private:
    static prefsx::ArrayRead<float> ReadFloatArray(std::string_view key);
    static bool WriteArray(std::string_view key, prefsx::ArrayType type, std::size_t count,
                           const std::string& text);
};
