/*
 * Reads the media type straight from the first local file header in `head`, without the archive's
 * directory; a short, compressed, oversized or differently named first entry gives nothing.
 */
#include "package_type.h"

#include "zip_entry.h"

namespace orbelin::office {

std::optional<QByteArray> PackageMediaType(const QByteArray& head)
{
    // Longer than any media type OpenDocument names; a larger entry is no such statement.
    constexpr quint32 kLongestType = 128;
    if (head.size() < zip::kLocalHeaderSize || zip::Field(head, 0, 4) != zip::kLocalHeader)
        return std::nullopt;
    const quint32 method = zip::Field(head, 8, 2);
    const quint32 size = zip::Field(head, 18, 4);
    const quint32 nameLength = zip::Field(head, 26, 2);
    const quint32 extraLength = zip::Field(head, 28, 2);
    // With the name "mimetype" and no extra field the text starts at 30 + 8 = 38.
    const qsizetype content = zip::kLocalHeaderSize + nameLength + extraLength;
    if (method != 0 || size > kLongestType || content + size > head.size() ||
        head.mid(zip::kLocalHeaderSize, nameLength) != "mimetype")
        return std::nullopt;
    return head.mid(content, size);
}

}  // namespace orbelin::office
