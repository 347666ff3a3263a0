#include "warm_up_sample.h"

#include "document_content.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace orbelin::office {
namespace {

// An empty document takes a few kilobytes; anything larger is not one of ours.
constexpr qint64 kMaxSampleBytes = 1024 * 1024;

}  // namespace

QByteArray WarmUpFormat(DocumentFamily family, const QString& documentType)
{
    const QStringList types = family == DocumentFamily::WordProcessing
                                  ? QStringList{QStringLiteral("docx"), QStringLiteral("doc")}
                                  : QStringList{QStringLiteral("xlsx"), QStringLiteral("xls")};
    return (types.contains(documentType) ? documentType : types.front()).toLatin1();
}

QString KeptWarmUpSample(const QString& cacheDirectory, const QByteArray& format)
{
    return cacheDirectory + QStringLiteral("/warm-up/empty.") + QLatin1String(format);
}

bool CopyKeptSample(const QString& kept, const QString& sample, DocumentFamily family)
{
    QFile file(kept);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.size() <= kMaxSampleBytes ? file.read(kMaxSampleBytes + 1) : QByteArray();
    const auto read = [&bytes](qint64 offset, qsizetype size) { return bytes.mid(offset, size); };
    if (bytes.isEmpty() || bytes.size() > kMaxSampleBytes ||
        CheckDocumentContent(QFileInfo(kept).fileName(), family, bytes.left(kDocumentHeadSize), bytes.size(), read) !=
            ContentVerdict::Readable) {
        file.remove();
        return false;
    }
    QFile copy(sample);
    return copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) && copy.write(bytes) == bytes.size() && copy.flush();
}

void KeepSample(const QString& sample, const QString& kept)
{
    QFile made(sample);
    QDir().mkpath(QFileInfo(kept).path());
    QSaveFile copy(kept);
    if (made.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly) && copy.write(made.readAll()) == made.size())
        copy.commit();
}

}  // namespace orbelin::office
