#pragma once
// A private temporary directory for one test, removed with everything in it afterwards.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace orbelin::testing {

class ScratchDirectory {
public:
    // The directory as the program sees its temporary directory: ending in a separator.
    std::u16string Path() const { return (dir_.path() + u'/').toStdU16String(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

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

private:
    QTemporaryDir dir_;
};

}  // namespace orbelin::testing
