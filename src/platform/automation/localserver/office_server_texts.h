#pragma once
// The context "OfficeServer" of the translations: what the program says about an automation
// server process and the protocol it speaks, from every file that watches one.
#include <QCoreApplication>

namespace orbelin::automation {

struct OfficeServerTexts {
    Q_DECLARE_TR_FUNCTIONS(OfficeServer)
};

}  // namespace orbelin::automation
