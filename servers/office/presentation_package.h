#pragma once
// Whether a packaged file under a presentation's name holds a presentation, judged from its ZIP
// directory before LibreOffice loads it: a PowerPoint package has its main part at
// ppt/presentation.xml, an OpenDocument presentation names its type in the "mimetype" entry.
// Any other package (a renamed DOCX, an archive of photos) would be imported as whatever it
// is, and a package whose directory cannot be read is damaged.
#include "document_content.h"

#include <QString>

namespace orbelin::office {

// `path`: a private copy of the file; its content has already been found to be a ZIP archive.
ContentVerdict CheckPresentationPackage(const QString& path);

}  // namespace orbelin::office
