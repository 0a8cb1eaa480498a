// Turns the text-art sources of the program's own pictures into a C++ file
// that embeds them as XYZ images: the special-glyph font "EXFONT" and the
// start-up logo "LOGO1". Runs at build time:
//   zolmar_make_resources exfont.txt logo.txt out.cpp
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width, height;
    std::vector<uint8_t> palette = std::vector<uint8_t>(768, 0);  // RGB triples
    std::vector<uint8_t> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
    void set(int x, int y, uint8_t index) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = index;
    }
    void colour(int index, int r, int g, int b) {
        palette[index * 3] = uint8_t(r);
        palette[index * 3 + 1] = uint8_t(g);
        palette[index * 3 + 2] = uint8_t(b);
    }
};

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "zolmar_make_resources: " << message << "\n";
    std::exit(1);
}

// Rows of text art hold only '#' and '.'; everything else is a comment or a header.
bool isArt(const std::string& line) {
    return !line.empty() && line.find_first_not_of("#.") == std::string::npos;
}

// "XYZ1", width and height (16-bit little-endian), then the palette and the
// pixel rows in one zlib stream.
std::vector<uint8_t> xyz(const Picture& p) {
    std::vector<uint8_t> raw(p.palette);
    raw.insert(raw.end(), p.pixels.begin(), p.pixels.end());
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK) fail("zlib");
    packed.resize(size);
    std::vector<uint8_t> out;
    out.reserve(8 + packed.size());
    for (uint8_t b : {uint8_t('X'), uint8_t('Y'), uint8_t('Z'), uint8_t('1'), uint8_t(p.width), uint8_t(p.width >> 8),
                      uint8_t(p.height), uint8_t(p.height >> 8)})
        out.push_back(b);
    for (uint8_t b : packed) out.push_back(b);
    return out;
}

// A header line "L name" starts each cell; twelve rows of twelve follow.
Picture glyphFont(const char* path) {
    std::ifstream in(path);
    if (!in) fail(std::string("cannot read ") + path);
    Picture p(156, 48);
    p.colour(255, 255, 255, 255);
    std::string line;
    int cell = -1, row = 12, cells = 0;
    while (std::getline(in, line)) {
        if (line.size() >= 2 && line[1] == ' ' && std::isalpha(static_cast<unsigned char>(line[0]))) {
            if (row != 12) fail("glyph " + std::to_string(cell) + " has " + std::to_string(row) + " rows");
            const char c = line[0];
            cell = c >= 'a' ? 26 + (c - 'a') : c - 'A';
            row = 0;
            ++cells;
            continue;
        }
        if (!isArt(line)) continue;
        if (cell < 0 || row >= 12 || line.size() != 12) fail("bad glyph row: " + line);
        for (int x = 0; x < 12; ++x)
            if (line[x] == '#') p.set(cell % 13 * 12 + x, cell / 13 * 12 + row, 255);
        ++row;
    }
    if (row != 12 || cells != 52) fail("the glyph font needs 52 cells of 12 rows");
    return p;
}

Picture logo(const char* path) {
    std::ifstream in(path);
    if (!in) fail(std::string("cannot read ") + path);
    std::vector<std::string> art;
    for (std::string line; std::getline(in, line);)
        if (isArt(line)) art.push_back(line);
    Picture p(320, 240);
    // 1..64: the background from deep blue at the top to violet at the bottom.
    for (int i = 0; i < 64; ++i) p.colour(1 + i, 8 + i / 2, 8 + i / 4, 40 + i * 2);
    p.colour(100, 250, 210, 90);   // gold
    p.colour(101, 150, 100, 30);   // its darker edge
    p.colour(102, 4, 4, 16);       // the drop shadow
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) p.set(x, y, uint8_t(1 + y * 64 / 240));
    const int block = 6;
    const int width = art.empty() ? 0 : int(art[0].size()) * block, height = int(art.size()) * block;
    const int left = (320 - width) / 2, top = (240 - height) / 2 - 12;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t r = 0; r < art.size(); ++r)
            for (size_t c = 0; c < art[r].size(); ++c) {
                if (art[r][c] != '#') continue;
                for (int dy = 0; dy < block; ++dy)
                    for (int dx = 0; dx < block; ++dx) {
                        const int x = left + int(c) * block + dx, y = top + int(r) * block + dy;
                        if (pass == 0) p.set(x + 3, y + 3, 102);
                        else p.set(x, y, dy == block - 1 || dx == block - 1 ? 101 : 100);
                    }
            }
    // A thin gold rule under the lettering.
    for (int x = left; x < left + width; ++x) p.set(x, top + height + 10, 100);
    return p;
}

void emit(std::ostream& out, const char* name, const std::vector<uint8_t>& bytes) {
    out << "    {\"" << name << "\", std::vector<uint8_t>{";
    for (size_t i = 0; i < bytes.size(); ++i) out << (i % 24 ? "" : "\n        ") << int(bytes[i]) << ",";
    out << "}},\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) fail("usage: zolmar_make_resources exfont.txt logo.txt out.cpp");
    std::ostringstream out;
    out << "// Generated from src/resources by zolmar_make_resources; do not edit.\n"
           "#include \"graphics/EmbeddedResources.h\"\n\n#include <map>\n\nnamespace zolmar {\n\n"
           "const std::vector<uint8_t>& EmbeddedResource(const std::string& name) {\n"
           "    static const std::map<std::string, std::vector<uint8_t>> resources = {\n";
    emit(out, "EXFONT", xyz(glyphFont(argv[1])));
    emit(out, "LOGO1", xyz(logo(argv[2])));
    out << "    };\n    static const std::vector<uint8_t> none;\n"
           "    auto it = resources.find(name);\n    return it == resources.end() ? none : it->second;\n}\n\n"
           "}  // namespace zolmar\n";
    std::ofstream file(argv[3], std::ios::binary);
    file << out.str();
    if (!file) fail(std::string("cannot write ") + argv[3]);
    return 0;
}
