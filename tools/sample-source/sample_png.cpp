#include "tools/sample-source/sample_png.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plimsy::sample_source {

namespace {

// Writes the highest byte first, as PNG requires: 0x1234 becomes 00 00 12 34.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// The length counts the data alone, while the checksum covers the type and the data. `type` must
// have at least four characters.
void chunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type, 4);
    typed += data;
    out += typed;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Rows of RGB pixels, each led by filter byte 0.
std::string png(int width, int height, const std::vector<std::uint8_t>& rows) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed because the bytes include zeros, at the first of which a plain
    // literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    // `size` starts as the worst case, and `compress2` replaces it with the real length. Without
    // the resize below, the chunk would carry trailing zeros.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, rows.data(), static_cast<uLong>(rows.size()),
              6);
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::uint8_t channel(std::uint32_t colour, int shift) {
    return static_cast<std::uint8_t>((colour >> shift) & 0xff);
}

}  // namespace

std::string facePng(int width, int height, std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint8_t> rows;
    // One filter byte and three colour bytes per pixel in each row; `png` relies on this layout
    // matching the width and height.
    rows.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double radius = std::min(width, height) * 0.3;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < width; ++x) {
            // Runs from 0 at the top left to almost 1 at the bottom right, so both sides must be
            // above zero.
            const double t = (static_cast<double>(x) / width + static_cast<double>(y) / height) / 2;
            const bool face = std::hypot(x - cx, y - cy * 0.9) < radius;
            for (int shift : {16, 8, 0}) {
                double value = channel(from, shift) * (1 - t) + channel(to, shift) * t;
                // Moves the colour 55% of the way to white: 100 becomes 185.25, stored as 185. It
                // cannot pass 255.
                if (face) value = value + (255 - value) * 0.55;
                rows.push_back(static_cast<std::uint8_t>(std::lround(value)));
            }
        }
    }
    return png(width, height, rows);
}

std::string noisePng(SampleRandom& random, int width, int height) {
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        // Random bytes hardly compress, so the file stays near its raw size: 400 by 400 gives
        // 480,000 colour bytes.
        for (int x = 0; x < 3 * width; ++x) rows.push_back(static_cast<std::uint8_t>(random.below(256)));
    }
    return png(width, height, rows);
}

std::string samplePhoto(SampleRandom& random, std::string standIn) {
    const double draw = random.unit();
    if (draw < 0.12) return standIn;                     // broken: the initials show
    if (draw < 0.14) return noisePng(random, 400, 400);  // about 480 kB: more than a card keeps
    static const std::uint32_t colours[] = {0xec4d8f, 0xf0b25a, 0xf59e6b, 0xd8b8e6, 0x8fb06a, 0x7fb7c9,
                                            0x3b5b92, 0x6b3f2a, 0x2f7d6d, 0x9a3b3b, 0x55606e, 0xc9a227};
    const std::uint32_t from = colours[random.below(std::size(colours))];
    // Both ends can land on the same colour, which gives a flat background.
    const std::uint32_t to = colours[random.below(std::size(colours))];
    const int width = random.range(24, 180);
    const int height = random.chance(0.7) ? width : random.range(24, 180);
    return facePng(width, height, from, to);
}

}  // namespace plimsy::sample_source
