/*
 * Builds a zip archive in memory and saves it in one go. The add calls queue entries, and bytes()
 * walks them in that order, growing two strings side by side: local headers with their data, and
 * the central directory that points back at them. The directory and the end record go on last,
 * once their offset and size are known. bytes() leaves the queue as it is, so a second call gives
 * the same archive.
 */
#include "tools/sample-source/sample_zip.h"

#include <zlib.h>

#include <fstream>

#include "tools/sample-source/sample_source.h"

namespace plimsy::sample_source {

namespace {

// Low byte first, as zip needs: 0x04034b50 through put32 comes out as 50 4B 03 04, the "PK"
// signature.
void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// 1 June 2025, 12:00, in the DOS form zip headers use.
constexpr std::uint32_t kDosTime = (12u << 11);
constexpr std::uint32_t kDosDate = ((2025u - 1980u) << 9) | (6u << 5) | 1u;

}  // namespace

std::string sampleDeflate(std::string_view data) {
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw SampleSourceError("deflate: cannot start");
    std::string out;
    // The bound leaves room for the whole result, so a single Z_FINISH call can reach the end of
    // the stream; the string is then cut to the bytes produced.
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Frees the zlib state before the check, so the throw does not leak it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw SampleSourceError("deflate: did not finish");
    return out;
}

void SampleZip::addFolder(const std::string& name) {
    entries_.push_back(Entry{name, {}, false, std::nullopt, false});
    // Kept in step with entries_: bytes() reads folders_[i] for entry i, so each add pushes to
    // both.
    folders_.push_back(true);
}

void SampleZip::add(Entry entry) {
    entries_.push_back(std::move(entry));
    folders_.push_back(false);
}

std::string SampleZip::bytes() const {
    std::string out;
    std::string central;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(
            0L, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
        std::string body = entry.deflate ? sampleDeflate(entry.data) : entry.data;
        // The prefix counts towards the compressed size only: five stored bytes marked encrypted
        // give 17 there and 5 as the uncompressed size.
        if (entry.encrypted) body = std::string(12, '\x5a') + body;
        const std::uint32_t flags = 0x0800 | (entry.encrypted ? 0x0001 : 0);  // names in UTF-8
        const std::uint32_t method = entry.deflate ? 8 : 0;
        const auto size = entry.claimedSize.value_or(static_cast<std::uint32_t>(entry.data.size()));
        // Taken before the local header is appended, since the directory must point at that
        // header's first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());

        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, flags);
        put16(out, method);
        put16(out, kDosTime);
        put16(out, kDosDate);
        put32(out, crc);
        put32(out, static_cast<std::uint32_t>(body.size()));
        put32(out, size);
        put16(out, static_cast<std::uint32_t>(entry.name.size()));
        put16(out, 0);
        out += entry.name;
        out += body;

        put32(central, 0x02014b50);
        put16(central, 0x031E);  // made on Unix
        put16(central, 20);
        put16(central, flags);
        put16(central, method);
        put16(central, kDosTime);
        put16(central, kDosDate);
        put32(central, crc);
        put32(central, static_cast<std::uint32_t>(body.size()));
        put32(central, size);
        put16(central, static_cast<std::uint32_t>(entry.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // The upper half is the Unix mode, the lower half the DOS attributes, where 0x10 marks a
        // folder.
        put32(central, folders_[i] ? (040755u << 16) | 0x10u : (0100644u << 16));
        put32(central, offset);
        central += entry.name;
    }
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

void SampleZip::write(const std::filesystem::path& file) const {
    std::error_code ec;
    // An error here is not reported by itself; without the folder the open fails and the stream
    // check below throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    const std::string data = bytes();
    stream.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!stream) throw SampleSourceError("cannot write " + file.string());
}

}  // namespace plimsy::sample_source
