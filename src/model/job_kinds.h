#pragma once
// The kinds of job, one row each: the endings of a job line that name it, what prints it, its
// name in the journal and how its failure is worded. A new kind is a row here and, when no
// existing back-end prints it, a back-end of its own.
#include "model/errors.h"

#include <array>
#include <string_view>

namespace orbelin::model {

enum class JobKind { None, WordProcessing, Spreadsheet, Picture, Pdf, Presentation };

// Where a job line came from: the companion application's hand-over, whose lines name only the
// kinds it always named, or a file given to the program directly (its command line, a drop).
enum class JobSource { Handover, Given };

// What prints a job: an office suite's word processor or its spreadsheet application (whichever
// suite the setting names), the printer itself (a picture drawn on the page), or the system's
// printing of the file as it is (a PDF), or the suite's presentation application.
enum class JobBackEnd { WordProcessor, Spreadsheets, Printer, FileAsItIs, Presentations };

struct JobKindRow {
    JobKind kind;
    // Upper case; the line's end is tested against the short form, then the long one.
    std::u16string_view shortEnding;
    std::u16string_view longEnding;
    JobBackEnd backEnd;
    // Whether a hand-over line may name it; the others are printed only for files given directly.
    bool handedOver;
    // Whether the back-end's server is started as soon as such a job is listed.
    bool startedAhead;
    // Machine-readable, in English whatever the language of the interface.
    const char* journalName;
    // Why such a job failed when the back-end said nothing that stands alone; marked in the
    // context "BatchRun", the second with the back-end's own words in "%1".
    const char* failure;
    const char* failureWithDetail;
};

// In the order the line's end is tested.
inline constexpr std::array kJobKinds{
    JobKindRow{.kind = JobKind::WordProcessing,
               .shortEnding = u"DOC",
               .longEnding = u"DOCX",
               .backEnd = JobBackEnd::WordProcessor,
               .handedOver = true,
               .startedAhead = true,
               .journalName = "word-processing",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file (%1).")},
    JobKindRow{.kind = JobKind::Spreadsheet,
               .shortEnding = u"XLS",
               .longEnding = u"XLSX",
               .backEnd = JobBackEnd::Spreadsheets,
               .handedOver = true,
               .startedAhead = true,
               .journalName = "spreadsheet",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file (%1).")},
    JobKindRow{.kind = JobKind::Picture,
               .shortEnding = u"JPG",
               .longEnding = u"JPEG",
               .backEnd = JobBackEnd::Printer,
               .handedOver = true,
               .startedAhead = false,
               .journalName = "picture",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed (%1).")},
    JobKindRow{.kind = JobKind::Pdf,
               .shortEnding = u"PDF",
               .longEnding = u"PDF",
               .backEnd = JobBackEnd::FileAsItIs,
               .handedOver = false,
               .startedAhead = false,
               .journalName = "pdf",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The PDF file could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The PDF file could not be printed (%1).")},
    // A presentation has three rows for its endings, PowerPoint's, WPS Presentation's own and
    // OpenDocument's; the first is the kind's row.
    JobKindRow{.kind = JobKind::Presentation,
               .shortEnding = u"PPT",
               .longEnding = u"PPTX",
               .backEnd = JobBackEnd::Presentations,
               .handedOver = false,
               .startedAhead = true,
               .journalName = "presentation",
               .failure =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the presentation."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the presentation (%1).")},
    JobKindRow{.kind = JobKind::Presentation,
               .shortEnding = u"DPS",
               .longEnding = u"DPS",
               .backEnd = JobBackEnd::Presentations,
               .handedOver = false,
               .startedAhead = true,
               .journalName = "presentation",
               .failure =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the presentation."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the presentation (%1).")},
    JobKindRow{.kind = JobKind::Presentation,
               .shortEnding = u"ODP",
               .longEnding = u"ODP",
               .backEnd = JobBackEnd::Presentations,
               .handedOver = false,
               .startedAhead = true,
               .journalName = "presentation",
               .failure =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the presentation."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the presentation (%1).")},
};

// The row of a kind that prints; null for JobKind::None.
constexpr const JobKindRow* JobKindRowOf(JobKind kind)
{
    for (const JobKindRow& row : kJobKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

}  // namespace orbelin::model
