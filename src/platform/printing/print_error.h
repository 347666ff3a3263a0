#pragma once
#include "model/errors.h"

namespace orbelin::printing {

// The printer could not be had or a job could not be started, drawn or handed over.
class PrintError : public Error {
public:
    using Error::Error;
};

// The CUPS scheduler cannot be reached: not running, or not where the system says it is.
inline PrintError PrintSystemUnreachable(const char* server)
{
    return PrintError(ORBELIN_TRANSLATABLE("Error", "The print system (CUPS) cannot be reached at %1: its "
                                                    "scheduler (cupsd) does not answer. Nothing was printed."),
                      {server}, kWholeReason);
}

}  // namespace orbelin::printing
