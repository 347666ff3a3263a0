#pragma once
// The names of the local automation protocol (docs/automation-protocol.md), spoken by the
// program and by the office server. The recording server of the tests spells them on its own,
// so that a wrong name here still fails the tests.
#include <QLatin1StringView>

namespace orbelin::automation::wire {

// Request members
inline constexpr QLatin1StringView kId{"id"};
inline constexpr QLatin1StringView kOp{"op"};
inline constexpr QLatin1StringView kObject{"obj"};
inline constexpr QLatin1StringView kName{"name"};
inline constexpr QLatin1StringView kArgs{"args"};

// Values of "op"
inline constexpr QLatin1StringView kGet{"get"};
inline constexpr QLatin1StringView kPut{"put"};
inline constexpr QLatin1StringView kCall{"call"};
inline constexpr QLatin1StringView kRelease{"release"};

// Reply members
inline constexpr QLatin1StringView kResult{"result"};
inline constexpr QLatin1StringView kError{"error"};
// Beside "error", optional: why the member failed, {"kind": ..., "file": ..., "printer": ...},
// for the program to word; "file" is the user's file, "printer" the queue of a refused job.
inline constexpr QLatin1StringView kReason{"reason"};
inline constexpr QLatin1StringView kReasonKind{"kind"};
inline constexpr QLatin1StringView kReasonFile{"file"};
inline constexpr QLatin1StringView kReasonPrinter{"printer"};

// Beside a "result", optional: what the user should know of a member that succeeded,
// {"kind": ..., "file": ..., "count": N}; a client that does not know it ignores it.
inline constexpr QLatin1StringView kNotice{"notice"};
inline constexpr QLatin1StringView kNoticeCount{"count"};

// Beside a "result", optional: the print system's jobs that the member handed over, oldest
// first, [{"printer": ..., "job": N}, ...]: the queue as the print system names it and the job's
// id there; a client that does not know it, or cannot read it, ignores it.
inline constexpr QLatin1StringView kSpooled{"spooled"};
inline constexpr QLatin1StringView kSpooledPrinter{"printer"};
inline constexpr QLatin1StringView kSpooledJob{"job"};

// Values of a notice's "kind"
namespace notice {
// PrintOut printed the document without the `count` pictures it links from the network.
inline constexpr QLatin1StringView kRemotePicturesLeftOut{"remote-pictures-left-out"};
}  // namespace notice

// Values of "kind"
namespace reason {
inline constexpr QLatin1StringView kMissing{"missing"};
inline constexpr QLatin1StringView kNotAFile{"not-a-file"};
inline constexpr QLatin1StringView kUnreadable{"unreadable"};
inline constexpr QLatin1StringView kPasswordProtected{"password-protected"};
inline constexpr QLatin1StringView kDamaged{"damaged"};
inline constexpr QLatin1StringView kNotWordProcessing{"not-word-processing"};
inline constexpr QLatin1StringView kNotSpreadsheet{"not-spreadsheet"};
inline constexpr QLatin1StringView kNotPresentation{"not-presentation"};
inline constexpr QLatin1StringView kDiskFull{"disk-full"};
inline constexpr QLatin1StringView kCopyFailed{"copy-failed"};
inline constexpr QLatin1StringView kRenderFailed{"render-failed"};
inline constexpr QLatin1StringView kNoDefaultPrinter{"no-default-printer"};
inline constexpr QLatin1StringView kPrintRefused{"print-refused"};
inline constexpr QLatin1StringView kPrintSystemUnreachable{"print-system-unreachable"};
inline constexpr QLatin1StringView kTooLarge{"too-large"};
inline constexpr QLatin1StringView kOfficeNotInstalled{"office-not-installed"};
inline constexpr QLatin1StringView kOfficeNotStarted{"office-not-started"};
inline constexpr QLatin1StringView kFontsUnusable{"fonts-unusable"};
}  // namespace reason

// Markers of the values that JSON has no kind for: {"empty": true}, {"missing": true}, {"object": 3}
inline constexpr QLatin1StringView kEmpty{"empty"};
inline constexpr QLatin1StringView kMissing{"missing"};
inline constexpr QLatin1StringView kObjectReference{"object"};

// Set to "1" in the environment of a server started ahead of its creation (a spare): it may load
// what its first requests will need before it reads them.
inline constexpr char kSpareVariable[] = "ORBELIN_AUTOMATION_SPARE";
// Beside it, when known: the type (a file name extension in lower case, "doc", "docx", "xls",
// "xlsx") of the first document the spare will be asked to open.
inline constexpr char kSpareDocumentVariable[] = "ORBELIN_AUTOMATION_SPARE_DOCUMENT";

}  // namespace orbelin::automation::wire
