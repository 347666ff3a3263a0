#pragma once
// The hand-over pair that the companion application leaves in the temporary directory: a para
// file (source directory, window geometry; the SP variant adds the unattended flag and the page
// size) and a data file of job lines. Read once, then deleted.
#include "model/temp_directory.h"

#include <cstdint>
#include <string>

namespace orbelin::model {

// What the load sets, in the order it sets it.
class HandoverTarget {
public:
    virtual ~HandoverTarget() = default;
    virtual void SetDocPath(const std::u16string& path) = 0;
    virtual void SetLeft(int32_t left) = 0;
    virtual void SetTop(int32_t top) = 0;
    virtual void SetWidth(int32_t width) = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual void SetPageWidth(int32_t millimetres) = 0;
    virtual void SetPageHeight(int32_t millimetres) = 0;
    // Appended checked; the line is handed over, not copied.
    virtual void AppendJob(std::u16string line) = 0;
};

struct HandoverResult {
    bool loaded = false;
    bool unattended = false;
};

#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

inline constexpr char16_t kPlainParaFileName[] = u"OrbelinexPara.Dat";
inline constexpr char16_t kPlainDataFileName[] = u"OrbelinexData.Dat";
inline constexpr char16_t kSpParaFileName[] = u"OrbelinexParaSP.Dat";
inline constexpr char16_t kSpDataFileName[] = u"OrbelinexDataSP.Dat";

// The plain pair wins over the SP pair; with neither para file nothing happens ({loaded=false}).
// The para file is claimed across reading and deleting: a pair another process took meanwhile
// counts as absent.
// Both files are read before any line is used. A failure (FileOpenError; ListIndexError and
// ConvertError naming the para file, the line counted from 1 and what to do, the first also the
// zero-based index, the second the text) stops the load where it happens:
// what was already set stays set, no job is appended and nothing is deleted. After success both
// files are deleted (failures to delete are ignored).
HandoverResult LoadHandover(TempDirectory& dir, const std::string& ansiCharset, HandoverTarget& target);

}  // namespace orbelin::model
