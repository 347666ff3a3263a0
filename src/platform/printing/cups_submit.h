#pragma once
#include <QString>

#include <memory>

namespace orbelin::printing {

// Hands a finished print file to the CUPS queue as one job with the given title.
// Throws PrintError with the scheduler's reason when the job is refused.
void SubmitPrintFile(const QString& printerName, const QString& filePath, const QString& title);

// The name of the destination `lp` without -d prints on, looked up now; empty when there is none
// or the scheduler cannot be reached. Never throws.
QString DefaultDestinationName();

// The destination that `lp` without -d prints on (PRINTER, LPDEST, the user's and the system's
// lpoptions, then the scheduler's default), looked up once.
class DefaultDestination {
public:
    // Throws PrintError when there is none, or when the scheduler cannot be reached.
    DefaultDestination();
    ~DefaultDestination();
    DefaultDestination(const DefaultDestination&) = delete;
    DefaultDestination& operator=(const DefaultDestination&) = delete;

    QString Name() const;
    // The file as one job of one copy with the destination's own options, as `lp` sends it.
    // Throws PrintError with the scheduler's reason when the job is refused.
    void Submit(const QString& filePath, const QString& title) const;

private:
    struct Dest;
    std::unique_ptr<Dest> dest_;
};

}  // namespace orbelin::printing
