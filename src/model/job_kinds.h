#pragma once
// The kinds of job, one row each: the endings of a job line that name it, what prints it, its
// name in the journal and how its failure is worded. A new kind is a row here and, when no
// existing back-end prints it, a back-end of its own.
#include "model/errors.h"

#include <array>
#include <string_view>

namespace orbelin::model {

// OtherWordProcessing and OtherSpreadsheet are the suites' other formats (WPS's own,
// OpenDocument, RTF, plain text, CSV): printed as documents and spreadsheets are, but only for
// files given directly.
enum class JobKind {
    None,
    WordProcessing,
    Spreadsheet,
    Picture,
    Pdf,
    OtherWordProcessing,
    OtherSpreadsheet,
    Png,
    Bmp,
    Gif,
    Tiff,
    WebP,
    Presentation
};

// Where a job line came from: the companion application's hand-over, whose lines name only the
// kinds it always named, or a file given to the program directly (its command line, a drop).
enum class JobSource { Handover, Given };

// What prints a job: an office suite's word processor or its spreadsheet application (whichever
// suite the setting names), the printer itself (a picture drawn on the page), the system's
// printing of the file as it is (a PDF), the printer given a picture of the other common
// formats, decoded by the system's means, or the suite's presentation application.
enum class JobBackEnd { WordProcessor, Spreadsheets, Printer, FileAsItIs, DecodedPicture, Presentations };

struct JobKindRow {
    JobKind kind;
    // Upper case, empty ones unused; the line's end is tested against each. The hand-over's
    // rows name their endings as the hand-over does, without a dot (a line that ends in "xdoc"
    // is a document). An ending begins with the dot where its letters alone end ordinary names
    // ("budget" is no .et file, "contexts" no .txt file).
    std::array<std::u16string_view, 4> endings;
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
               .endings = {u"DOC", u"DOCX"},
               .backEnd = JobBackEnd::WordProcessor,
               .handedOver = true,
               .startedAhead = true,
               .journalName = "word-processing",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file (%1).")},
    JobKindRow{.kind = JobKind::Spreadsheet,
               .endings = {u"XLS", u"XLSX"},
               .backEnd = JobBackEnd::Spreadsheets,
               .handedOver = true,
               .startedAhead = true,
               .journalName = "spreadsheet",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file (%1).")},
    JobKindRow{.kind = JobKind::Picture,
               .endings = {u"JPG", u"JPEG"},
               .backEnd = JobBackEnd::Printer,
               .handedOver = true,
               .startedAhead = false,
               .journalName = "picture",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed (%1).")},
    JobKindRow{.kind = JobKind::Pdf,
               .endings = {u".PDF"},
               .backEnd = JobBackEnd::FileAsItIs,
               .handedOver = false,
               .startedAhead = false,
               .journalName = "pdf",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The PDF file could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The PDF file could not be printed (%1).")},
    JobKindRow{.kind = JobKind::OtherWordProcessing,
               .endings = {u".WPS", u".ODT", u".RTF", u".TXT"},
               .backEnd = JobBackEnd::WordProcessor,
               .handedOver = false,
               .startedAhead = true,
               .journalName = "word-processing",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file (%1).")},
    JobKindRow{.kind = JobKind::OtherSpreadsheet,
               .endings = {u".ET", u".ODS", u".CSV"},
               .backEnd = JobBackEnd::Spreadsheets,
               .handedOver = false,
               .startedAhead = true,
               .journalName = "spreadsheet",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file."),
               .failureWithDetail =
                   ORBELIN_TRANSLATABLE("BatchRun", "The office suite could not open or print the file (%1).")},
    JobKindRow{.kind = JobKind::Png,
               .endings = {u".PNG"},
               .backEnd = JobBackEnd::DecodedPicture,
               .handedOver = false,
               .startedAhead = false,
               .journalName = "png",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed (%1).")},
    JobKindRow{.kind = JobKind::Bmp,
               .endings = {u".BMP"},
               .backEnd = JobBackEnd::DecodedPicture,
               .handedOver = false,
               .startedAhead = false,
               .journalName = "bmp",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed (%1).")},
    JobKindRow{.kind = JobKind::Gif,
               .endings = {u".GIF"},
               .backEnd = JobBackEnd::DecodedPicture,
               .handedOver = false,
               .startedAhead = false,
               .journalName = "gif",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed (%1).")},
    JobKindRow{.kind = JobKind::Tiff,
               .endings = {u".TIF", u".TIFF"},
               .backEnd = JobBackEnd::DecodedPicture,
               .handedOver = false,
               .startedAhead = false,
               .journalName = "tiff",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed (%1).")},
    JobKindRow{.kind = JobKind::WebP,
               .endings = {u".WEBP"},
               .backEnd = JobBackEnd::DecodedPicture,
               .handedOver = false,
               .startedAhead = false,
               .journalName = "webp",
               .failure = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed."),
               .failureWithDetail = ORBELIN_TRANSLATABLE("BatchRun", "The picture could not be printed (%1).")},
    JobKindRow{.kind = JobKind::Presentation,
               .endings = {u".PPT", u".PPTX", u".DPS", u".ODP"},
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
