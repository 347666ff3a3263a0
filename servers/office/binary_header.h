#pragma once
// The signatures of the binary and packaged documents LibreOffice's filters read, and for each a
// cheap look at the header behind it: about 1 file in 250 of random bytes begins with one of
// these signatures, and LibreOffice reads what its filter refuses as text, page after page.
#include <QByteArray>

namespace orbelin::office {

enum class Signature {
    None,
    CompoundFile,  // OLE2: Word and Excel 97 to 2003, WPS, Works, encrypted Office Open XML
    Zip,           // Office Open XML, ODF
    WinWord,       // Word for Windows 1 and 2
    WordForDos,    // Word for DOS, Write
    WordPerfect,
    Biff,  // Excel 2 to 4
};

Signature SignatureOf(const QByteArray& head);

// True when the header behind a signature other than CompoundFile's is well formed: its fields
// name places within the file of `size` bytes and kinds that the format has.
bool PlausibleHeader(Signature signature, const QByteArray& head, qint64 size);

}  // namespace orbelin::office
