/*
 * Turns a program and its arguments into one quoted line and adds it to the end of a registry
 * file.
 */
#include "support/registry_file.h"

#include <QFile>

#include <stdexcept>

namespace orbelin::testing {

QString QuoteForRegistry(QString word)
{
    // For example, a"b becomes "a"""b".
    return u'"' + word.replace(u'"', QStringLiteral("\"\"\"")) + u'"';
}

QString RegistryLine(const QString& identifier, const QString& program, const QStringList& arguments)
{
    QStringList words{QuoteForRegistry(program)};
    for (const QString& argument : arguments)
        words << QuoteForRegistry(argument);
    return identifier + QStringLiteral(" = ") + words.join(u' ');
}

void AppendRegistryLine(const QString& registryPath, const QString& line)
{
    QFile registry(registryPath);
    // Append mode keeps the earlier lines; flush pushes the buffered bytes out, so that a failed
    // write shows up in this check.
    if (!registry.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) ||
        registry.write((line + u'\n').toUtf8()) < 0 || !registry.flush())
        throw std::runtime_error("cannot write the test registry " + registryPath.toStdString());
}

}  // namespace orbelin::testing
