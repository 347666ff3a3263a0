#pragma once
// What happens to picture files on their way: cut, scribbled on, or given more bytes; and
// whether each still decodes to exactly the pixels of the intact file.
#include <cstddef>
#include <ostream>
#include <string>

namespace orbelin::testing {

struct JpegDamage {
    const char* name;
    std::string (*apply)(const std::string& jpeg);
    bool decodes;  // to exactly the pixels of the intact file
};

inline void PrintTo(const JpegDamage& damage, std::ostream* out)
{
    *out << damage.name;
}

inline const JpegDamage kJpegDamages[] = {
    {"Intact", [](const std::string& jpeg) { return jpeg; }, true},
    {"NoEndMarker", [](const std::string& jpeg) { return jpeg.substr(0, jpeg.size() - 2); }, true},
    {"BytesAfterEndMarker", [](const std::string& jpeg) { return jpeg + "trailing bytes of a careless tool"; }, true},
    {"CutInThePixelData", [](const std::string& jpeg) { return jpeg.substr(0, jpeg.size() * 2 / 3); }, false},
    {"LastDataByteCut", [](const std::string& jpeg) { return jpeg.substr(0, jpeg.size() - 3); }, false},
    // For a progressive file the last scan is lost whole; with no end marker nothing else shows it.
    {"CutBeforeLastScan", [](const std::string& jpeg) { return jpeg.substr(0, jpeg.rfind("\xFF\xDA")); }, false},
    {"Scribbled",
     [](const std::string& jpeg) {
         std::string scribbled = jpeg;
         for (std::size_t i = scribbled.size() / 2; i < scribbled.size() - 2; ++i)
             scribbled[i] = static_cast<char>(0xFF);
         return scribbled;
     },
     false},
};

}  // namespace orbelin::testing
