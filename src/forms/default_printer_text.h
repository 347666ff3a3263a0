#pragma once
// The line beside the job list that names the default printer and says whether it takes jobs,
// so that the user confirms a batch knowing where it goes.
#include "model/default_printer.h"

#include <QCoreApplication>
#include <QString>

namespace orbelin::forms {

class DefaultPrinterText {
    Q_DECLARE_TR_FUNCTIONS(DefaultPrinterText)

public:
    static QString For(const model::DefaultPrinter& printer);
};

}  // namespace orbelin::forms
