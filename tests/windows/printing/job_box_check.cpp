// Checks a captured job's page, rasterised by pdftoppm as a binary PPM at the queue's resolution,
// against where the picture should be: its inked box within one device pixel of the expected
// one (cut off at the paper's edge, as the paper cuts the picture), and which quarter of it holds
// the picture's red corner. Built for Linux by the Wine print test; standard C++ only.
//
//   job_box_check PAGE.ppm LEFT TOP RIGHT BOTTOM QUARTER
//
// The box is in device pixels from the paper's corner, right and bottom exclusive; QUARTER is
// top-left, top-right, bottom-left or bottom-right.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Page {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

// The next header field, past blanks and comment lines (Ghostscript writes one).
bool HeaderField(std::istream& in, std::string& field)
{
    while (in >> field && field[0] == '#')
        in.ignore(1 << 20, '\n');
    return bool(in);
}

bool ReadPpm(const char* path, Page& page)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic, width, height, maxValue;
    if (!HeaderField(in, magic) || !HeaderField(in, width) || !HeaderField(in, height) || !HeaderField(in, maxValue) ||
        magic != "P6" || maxValue != "255")
        return false;
    page.width = std::atoi(width.c_str());
    page.height = std::atoi(height.c_str());
    in.get();
    page.rgb.resize(std::size_t(page.width) * page.height * 3);
    return bool(in.read(reinterpret_cast<char*>(page.rgb.data()), std::streamsize(page.rgb.size())));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: job_box_check PAGE.ppm LEFT TOP RIGHT BOTTOM QUARTER\n";
        return 2;
    }
    Page page;
    if (!ReadPpm(argv[1], page)) {
        std::cerr << "cannot read " << argv[1] << " as a binary PPM\n";
        return 2;
    }
    const int expected[4] = {std::min(std::atoi(argv[2]), page.width), std::min(std::atoi(argv[3]), page.height),
                             std::min(std::atoi(argv[4]), page.width), std::min(std::atoi(argv[5]), page.height)};

    int ink[4] = {page.width, page.height, 0, 0};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const unsigned char* p = page.At(x, y);
            if (std::min({p[0], p[1], p[2]}) < 200) {
                ink[0] = std::min(ink[0], x);
                ink[1] = std::min(ink[1], y);
                ink[2] = std::max(ink[2], x + 1);
                ink[3] = std::max(ink[3], y + 1);
            }
        }

    std::string red;
    const struct {
        const char* name;
        double fx, fy;
    } quarters[] = {
        {"top-left", 0.25, 0.25}, {"top-right", 0.75, 0.25}, {"bottom-left", 0.25, 0.75}, {"bottom-right", 0.75, 0.75}};
    for (const auto& q : quarters) {
        const unsigned char* p =
            page.At(int(ink[0] + q.fx * (ink[2] - ink[0])), int(ink[1] + q.fy * (ink[3] - ink[1])));
        if (p[0] > 150 && p[2] < 100)
            red += std::string(red.empty() ? "" : ",") + q.name;
    }

    bool placed = true;
    for (int i = 0; i < 4; ++i)
        placed = placed && std::abs(ink[i] - expected[i]) <= 1;
    std::printf("page %dx%d, ink box %d %d %d %d, expected %d %d %d %d, red quarter %s\n", page.width, page.height,
                ink[0], ink[1], ink[2], ink[3], expected[0], expected[1], expected[2], expected[3], red.c_str());
    return placed && red == argv[6] ? 0 : 1;
}
