#pragma once
// Whether a document LibreOffice could not open is locked by a password. The office formats
// that carry a password are OLE compound files: an encrypted Office Open XML document is one
// holding an "EncryptionInfo" stream, a Word 97 document flags it in the "WordDocument" stream's
// header (fEncrypted), an Excel 97 workbook has a FILEPASS record after its first BOF. An
// OpenDocument package (.odt, .ods, .odp) is the other kind: its manifest gives the encrypted
// parts their encryption data.
#include <QString>

namespace orbelin::office {

// False for any file that is neither such a compound file nor such a package, or cannot be read.
bool IsPasswordProtected(const QString& path);

}  // namespace orbelin::office
