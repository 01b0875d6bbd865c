/*
 * Wraps a document in a fixed header, a string record with a length prefix and an end byte, and
 * takes it out again. Unwrap walks the same layout from front to back, checks that enough bytes
 * remain before reading them, and stops at the first mismatch with a reason in error. On success
 * it leaves error untouched.
 */
#include "game/data/SaveFileFormat.h"

#include <array>
#include <cstdint>

namespace nk {
namespace {
// Record type 0, root id 1, header id -1, major version 1, minor version 0.
constexpr std::array<uint8_t, 17> kHeader{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Record type 6 (a string object), object id 1.
constexpr std::array<uint8_t, 5> kStringRecord{0x06, 0x01, 0x00, 0x00, 0x00};
constexpr uint8_t kEndRecord = 0x0B;
// Five groups of 7 bits carry 35 bits, enough for the largest length Unwrap accepts, which needs
// 31.
constexpr size_t kMaxLengthBytes = 5;
}  // namespace

std::string SaveFileFormat::Wrap(std::string_view document) {
    std::string out;
    out.reserve(kHeader.size() + kStringRecord.size() + kMaxLengthBytes + document.size() + 1);
    out.append(reinterpret_cast<const char*>(kHeader.data()), kHeader.size());
    out.append(reinterpret_cast<const char*>(kStringRecord.data()), kStringRecord.size());
    uint64_t length = document.size();
    // The low seven bits go first, and the top bit says that another byte follows: 300 is written
    // as 0xAC 0x02. The test comes at the end so that an empty document still gets its one length
    // byte, 0x00.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        out.push_back(static_cast<char>(group));
    } while (length != 0);
    out.append(document);
    out.push_back(static_cast<char>(kEndRecord));
    return out;
}

std::optional<std::string> SaveFileFormat::Unwrap(std::string_view bytes, std::string& error) {
    // The cast matters where char is signed: a 0xFF byte would otherwise compare as -1 and not
    // match the table.
    auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    if (bytes.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    if (bytes.size() < kHeader.size()) {
        error = "the header is cut short";
        return std::nullopt;
    }
    for (size_t i = 0; i < kHeader.size(); ++i) {
        if (at(i) != kHeader[i]) {
            error = "the header is wrong at byte " + std::to_string(i);
            return std::nullopt;
        }
    }
    size_t pos = kHeader.size();
    if (bytes.size() < pos + kStringRecord.size()) {
        error = "the string record is cut short";
        return std::nullopt;
    }
    if (at(pos) != kStringRecord[0]) {
        error = "the record after the header is not a string";
        return std::nullopt;
    }
    for (size_t i = 1; i < kStringRecord.size(); ++i) {
        if (at(pos + i) != kStringRecord[i]) {
            error = "the string record has the wrong object id";
            return std::nullopt;
        }
    }
    pos += kStringRecord.size();
    uint64_t length = 0;
    size_t lengthBytes = 0;
    for (;;) {
        if (pos >= bytes.size()) {
            error = "the string length is cut short";
            return std::nullopt;
        }
        // Refuses a sixth byte before reading it, which keeps the shift below at 28 or less.
        if (lengthBytes == kMaxLengthBytes) {
            error = "the string length is longer than 5 bytes";
            return std::nullopt;
        }
        uint8_t group = at(pos++);
        length |= static_cast<uint64_t>(group & 0x7F) << (7 * lengthBytes);
        ++lengthBytes;
        if ((group & 0x80) == 0) break;
    }
    // Five groups can encode more than a signed 32-bit length, so the range is checked separately.
    // The bound also keeps length + 1 from overflowing.
    if (length > 0x7FFFFFFFull) {
        error = "the string length is out of range";
        return std::nullopt;
    }
    size_t remaining = bytes.size() - pos;
    // The extra 1 is the end byte: a 10-byte string needs 11 bytes left. This has to pass before
    // the end byte is read at pos + length.
    if (length + 1 > remaining) {
        error = "the string is longer than the file (" + std::to_string(length) + " bytes declared, " +
                std::to_string(remaining) + " left)";
        return std::nullopt;
    }
    if (at(pos + length) != kEndRecord) {
        error = "the end record is missing";
        return std::nullopt;
    }
    // Only an exact fit is accepted, so the end byte must be the last byte of the file.
    if (length + 1 != remaining) {
        error = "bytes follow the end record";
        return std::nullopt;
    }
    return std::string(bytes.substr(pos, length));
}

}  // namespace nk
