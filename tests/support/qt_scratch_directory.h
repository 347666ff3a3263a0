#pragma once
// The scratch directory with Qt's types, for the window tests: names and contents as QString
// and QByteArray.
#include "support/scratch_directory.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>
#include <string>

namespace orbelin::testing {

class QtScratchDirectory : public ScratchDirectory {
public:
    // The directory as the program sees its temporary directory: ending in a separator.
    std::u16string Path() const { return Text(); }
    QString FilePath(const QString& name) const { return QString::fromStdU16String(Text()) + name; }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(FilePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write test file");
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(FilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool Exists(const QString& name) const { return QFile::exists(FilePath(name)); }
};

}  // namespace orbelin::testing
