#pragma once
// The context "Error" of the translations, shared by every layer that shows an Error: the model
// marks its source texts there without Qt (model/errors.h), the layers with Qt translate them.
#include <QCoreApplication>

namespace orbelin {

struct ErrorTexts {
    Q_DECLARE_TR_FUNCTIONS(Error)
};

}  // namespace orbelin
