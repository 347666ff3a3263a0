#pragma once
// LibreOffice takes the location of the file it loads for the document's own: relative links
// resolve against it, and the fields that show the file's path show it. It loads a private copy
// in the server's temporary directory, so an Office Open XML copy is mended first, to read as
// the user's file would: relatively linked pictures point at the user's directory (they are
// only read from there), and the fields and header codes that print the file's path print the
// user's. The user's file itself is never written.
#include <QString>

namespace orbelin::office {

struct PackageLinks {
    bool package = false;    // the copy is a ZIP package
    int remotePictures = 0;  // pictures linked from the network (remote_links.h)
    int error = 0;           // the errno value of a failed rewrite of the copy; 0 when none
};

// `copyPath`: the private copy; `userPath`: the user's file it was copied from. Leaves a copy
// that is no ZIP package, or that has nothing to mend, as it is.
PackageLinks MendPackageLinks(const QString& copyPath, const QString& userPath);

}  // namespace orbelin::office
