#pragma once
// The type an OpenDocument package states of itself: its first entry, "mimetype", stored
// uncompressed, holds the media type, which names the application that reads it.
#include <QByteArray>

#include <optional>

namespace orbelin::office {

// The media type of the package whose first bytes are `head`; nothing when the first entry is no
// stored "mimetype" (an Office Open XML document, a ZIP archive of another kind).
std::optional<QByteArray> PackageMediaType(const QByteArray& head);

}  // namespace orbelin::office
