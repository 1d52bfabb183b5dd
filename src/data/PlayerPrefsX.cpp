/*
 * Turns bools, int arrays and 3-vectors into values the plain preference store can hold, and back.
 * A write turns the elements into 32-bit words, packs those behind a type byte, encodes the bytes
 * as Base64 and stores the text through WriteArray. A read runs the same steps backwards and
 * carries a status along, which ReadLogged turns into a log line before the caller gets the
 * result. Nothing is cached here, so every call goes to the store.
 */
#include "data/PlayerPrefsX.h"

#include <array>
#include <bit>

#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace prefsx {
namespace {

// Shifting out the low byte first fixes the byte order whatever the machine's own is. The Int32
// array {1, 258} becomes the nine bytes 1, 1 0 0 0, 2 1 0 0.
std::vector<std::uint8_t> Pack(ArrayType type, std::span<const std::uint32_t> words) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * words.size());
    bytes.push_back(static_cast<std::uint8_t>(type));
    for (std::uint32_t w : words)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(w >> shift));
    return bytes;
}

struct Words {
    ReadStatus status;
    std::vector<std::uint32_t> words;
};

// The checks depend on their order: the length test rules out an empty buffer before the type byte
// is read, and guarantees that the loop's four-byte steps end exactly at the last byte. Each
// failure returns no words.
Words Unpack(std::string_view text, ArrayType expected) {
    auto bytes = engine::Base64Decode(text);
    if (!bytes) return {ReadStatus::NotBase64, {}};
    // A type byte and whole elements; a text of no bytes at all has not even the type byte.
    if (bytes->empty() || (bytes->size() - 1) % 4 != 0) return {ReadStatus::WrongLength, {}};
    if ((*bytes)[0] != static_cast<std::uint8_t>(expected)) return {ReadStatus::WrongType, {}};
    Words out{ReadStatus::Ok, {}};
    out.words.reserve((bytes->size() - 1) / 4);
    for (std::size_t i = 1; i < bytes->size(); i += 4) {
        std::uint32_t w = 0;
        // The cast comes before the shift because a byte would otherwise be promoted to a signed
        // int, and a top byte of 128 or more shifted by 24 would run into its sign bit.
        for (int k = 0; k < 4; ++k) w |= static_cast<std::uint32_t>((*bytes)[i + k]) << (8 * k);
        out.words.push_back(w);
    }
    return out;
}

// Copies bit patterns, not numeric values, so a float comes back exactly as it was stored.
// bit_cast compiles only for element types of four bytes.
template <class T>
std::vector<std::uint32_t> ToWords(std::span<const T> values) {
    std::vector<std::uint32_t> words;
    words.reserve(values.size());
    for (T v : values) words.push_back(std::bit_cast<std::uint32_t>(v));
    return words;
}

// A failed Unpack arrives with no words, so its status passes through with an empty value list.
template <class T>
ArrayRead<T> FromWords(Words w) {
    ArrayRead<T> out{w.status, {}};
    out.values.reserve(w.words.size());
    for (std::uint32_t word : w.words) out.values.push_back(std::bit_cast<T>(word));
    return out;
}

}  // namespace

std::string_view TypeName(ArrayType type) { return type == ArrayType::Float ? "Float" : "Int32"; }

std::string EncodeIntArray(std::span<const std::int32_t> values) {
    return engine::Base64Encode(Pack(ArrayType::Int32, ToWords(values)));
}
std::string EncodeFloatArray(std::span<const float> values) {
    return engine::Base64Encode(Pack(ArrayType::Float, ToWords(values)));
}
ArrayRead<std::int32_t> DecodeIntArray(std::string_view text) {
    return FromWords<std::int32_t>(Unpack(text, ArrayType::Int32));
}
ArrayRead<float> DecodeFloatArray(std::string_view text) {
    return FromWords<float>(Unpack(text, ArrayType::Float));
}

}  // namespace prefsx

namespace {

template <class T>
prefsx::ArrayRead<T> ReadLogged(std::string_view key, prefsx::ArrayType type,
                                prefsx::ArrayRead<T> (*decode)(std::string_view)) {
    // A default ArrayRead already has the status Absent, so a key that was never written is
    // reported without an error in the log.
    if (!engine::PlayerPrefs::HasKey(key)) return {};
    auto read = decode(engine::PlayerPrefs::GetString(key));
    switch (read.status) {
        case prefsx::ReadStatus::NotBase64:
        case prefsx::ReadStatus::WrongLength:
            engine::Debug::LogError("Corrupt preference file for " + std::string(key));
            break;
        case prefsx::ReadStatus::WrongType:
            engine::Debug::LogError(std::string(key) + " is not a " + std::string(prefsx::TypeName(type)) +
                                    " array");
            break;
        case prefsx::ReadStatus::Ok:
        case prefsx::ReadStatus::Absent:
            break;
    }
    return read;
}

}  // namespace

bool PlayerPrefsX::SetBool(std::string_view key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    return true;
}
bool PlayerPrefsX::GetBool(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }
bool PlayerPrefsX::GetBool(std::string_view key, bool defaultValue) {
    // The default stands in for a missing key only; a stored 0 or 2 still reads false.
    return engine::PlayerPrefs::HasKey(key) ? GetBool(key) : defaultValue;
}

// The count comes separately because the text cannot show emptiness: even an array of no elements
// encodes to its type byte.
bool PlayerPrefsX::WriteArray(std::string_view key, prefsx::ArrayType type, std::size_t count,
                              const std::string& text) {
    if (count == 0) {
        engine::Debug::LogError("The " + std::string(prefsx::TypeName(type)) +
                                " array cannot have 0 entries when setting " + std::string(key));
        return false;
    }
    // The store takes every write; a failure to make it lasting is the store's to report.
    engine::PlayerPrefs::SetString(key, text);
    return true;
}

bool PlayerPrefsX::SetIntArray(std::string_view key, std::span<const std::int32_t> values) {
    return WriteArray(key, prefsx::ArrayType::Int32, values.size(), prefsx::EncodeIntArray(values));
}
std::vector<std::int32_t> PlayerPrefsX::GetIntArray(std::string_view key) { return ReadIntArray(key).values; }
prefsx::ArrayRead<std::int32_t> PlayerPrefsX::ReadIntArray(std::string_view key) {
    return ReadLogged(key, prefsx::ArrayType::Int32, &prefsx::DecodeIntArray);
}
prefsx::ArrayRead<float> PlayerPrefsX::ReadFloatArray(std::string_view key) {
    return ReadLogged(key, prefsx::ArrayType::Float, &prefsx::DecodeFloatArray);
}

bool PlayerPrefsX::SetVector3(std::string_view key, engine::Vec3 value) {
    const std::array<float, 3> xyz{value.x, value.y, value.z};
    return WriteArray(key, prefsx::ArrayType::Float, xyz.size(), prefsx::EncodeFloatArray(xyz));
}
engine::Vec3 PlayerPrefsX::GetVector3(std::string_view key) {
    auto read = ReadFloatArray(key);
    // This one test also covers an absent or unusable value, since those reads return no values.
    if (read.values.size() < 3) return {0, 0, 0};
    return {read.values[0], read.values[1], read.values[2]};
}
engine::Vec3 PlayerPrefsX::GetVector3(std::string_view key, engine::Vec3 defaultValue) {
    // A value that is present but unusable gives (0, 0, 0), not the default.
    return engine::PlayerPrefs::HasKey(key) ? GetVector3(key) : defaultValue;
}
