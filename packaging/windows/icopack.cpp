// SPDX-License-Identifier: GPL-3.0-or-later
// Packs PNG pictures into one Windows icon file (.ico), each picture as its
// own size: the icon the executable carries and Explorer shows.
//
//   kovra_icon_pack <out.ico> <in.png>...
//
// Every input must be a square PNG of at most 256 pixels; the sizes are
// stored as given, smallest first is the usual order.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Png {
    std::string path;
    std::vector<unsigned char> bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t bigEndian32(const unsigned char *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8)
           | std::uint32_t(p[3]);
}

void put16(std::vector<unsigned char> &out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void put32(std::vector<unsigned char> &out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// Reads a PNG file and its size from the IHDR chunk; false with a message
// when the file is missing or is not a PNG fit for an icon.
bool readPng(const std::string &path, Png &png)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "kovra_icon_pack: cannot read " << path << '\n';
        return false;
    }
    png.path = path;
    png.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto &b = png.bytes;
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin())
        || std::string(b.begin() + 12, b.begin() + 16) != "IHDR") {
        std::cerr << "kovra_icon_pack: not a PNG file: " << path << '\n';
        return false;
    }
    png.width = bigEndian32(&b[16]);
    png.height = bigEndian32(&b[20]);
    if (png.width == 0 || png.width > 256 || png.width != png.height) {
        std::cerr << "kovra_icon_pack: " << path << " is " << png.width << 'x' << png.height
                  << ", an icon picture must be square and at most 256 pixels\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::cerr << "usage: kovra_icon_pack <out.ico> <in.png>...\n";
        return 2;
    }
    std::vector<Png> pictures(static_cast<std::size_t>(argc - 2));
    for (int i = 2; i < argc; ++i) {
        if (!readPng(argv[i], pictures[static_cast<std::size_t>(i - 2)]))
            return 1;
    }

    // ICONDIR, then one ICONDIRENTRY per picture, then the PNG data.
    std::vector<unsigned char> out;
    put16(out, 0); // reserved
    put16(out, 1); // type: icon
    put16(out, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (const Png &png : pictures) {
        out.push_back(static_cast<unsigned char>(png.width & 0xff)); // 256 is written as 0
        out.push_back(static_cast<unsigned char>(png.height & 0xff));
        out.push_back(0); // no palette
        out.push_back(0); // reserved
        put16(out, 1);    // colour planes
        put16(out, 32);   // bits per pixel
        put32(out, static_cast<std::uint32_t>(png.bytes.size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(png.bytes.size());
    }
    for (const Png &png : pictures)
        out.insert(out.end(), png.bytes.begin(), png.bytes.end());

    const std::string target = argv[1];
    const std::string temporary = target + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(out.data()),
                   static_cast<std::streamsize>(out.size()));
        if (!file.flush()) {
            std::cerr << "kovra_icon_pack: cannot write " << temporary << '\n';
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::cerr << "kovra_icon_pack: cannot write " << target << '\n';
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
