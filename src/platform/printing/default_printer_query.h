#pragma once
// Asks the print system about the default printer: the one a picture or PDF job goes to. Safe
// from any thread; each call holds its own connection and gives up after `boundMs` of silence,
// so a print system that does not answer makes the call end as Unreachable, never hang.
#include "model/default_printer.h"

namespace orbelin::printing {

model::DefaultPrinter QueryDefaultPrinter(int boundMs);

}  // namespace orbelin::printing
