#pragma once
#include "model/errors.h"

namespace orbelin::printing {

// The printer could not be had or a job could not be started, drawn or handed over.
class PrintError : public Error {
public:
    using Error::Error;
};

}  // namespace orbelin::printing
