#pragma once
// Lines of a test's own automation-server registry (docs/automation-protocol.md), every word
// quoted as QProcess::splitCommand reads it back: paths with blanks, "#" and quotes survive.
#include <QString>
#include <QStringList>

namespace orbelin::testing {

// The word in double quotes, a quote inside as three.
QString QuoteForRegistry(QString word);
// "identifier = program arguments...", without the line end.
QString RegistryLine(const QString& identifier, const QString& program, const QStringList& arguments = {});
// Appends the line and its end to the file; throws when it cannot be written.
void AppendRegistryLine(const QString& registryPath, const QString& line);

}  // namespace orbelin::testing
