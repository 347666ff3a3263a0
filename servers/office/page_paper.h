#pragma once
// Gives every page of a text document one paper. LibreOffice's Word import makes a page style per
// section, each US Letter when the section names no size, and the page size command acts only on
// the page style where the cursor is: the cursor has to visit a page of each style.
#include "printer_paper.h"

#include <QByteArrayView>

#include <vector>

namespace lok {
class Document;
}

namespace orbelin::office {

// A page's size in twips, as LibreOfficeKit lays it out.
struct PageExtent {
    int width = 0;
    int height = 0;
};

// The pages of LibreOfficeKit's page rectangles ("x, y, width, height; x, y, ..." in twips);
// nothing for a text it does not read.
std::vector<PageExtent> PageExtents(QByteArrayView rectangles);

// True when the page is the paper, in portrait, within a millimetre.
bool PageIsPaper(const PageExtent& page, const Paper& paper);

// Gives the page style of every page that is not on `paper` that paper, in portrait. The
// document's view must be set up for rendering. LibreOfficeKit runs the commands later, on its
// own thread, and drops the first ones sent while the new document's view is not yet taking
// them: each step waits until the page shows the change (a generous bound keeps a refused
// command from holding the document). Pages left on another paper are only logged.
void LayOutEveryPageOn(lok::Document& document, const Paper& paper);

}  // namespace orbelin::office
