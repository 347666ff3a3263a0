// A reply line from an automation server, read as the client reads it: the line against the
// request's id, then the value or the server's error, and the spooler's jobs it names. A value
// that is accepted must travel back to the server and return unchanged.
#include "fuzz_support.h"
#include "platform/automation/localserver/reply_line.h"
#include "platform/automation/localserver/wire_value.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <memory>
#include <optional>

namespace orbelin::fuzz {
namespace {

using automation::DispatchObject;
using automation::Variant;

// An object that the fake connection hands out for a handle.
class HandedOut : public DispatchObject {
public:
    explicit HandedOut(int32_t handle) : handle(handle) {}
    Variant Get(const std::u16string&, const automation::Arguments&) override { return {}; }
    void Put(const std::u16string&, const Variant&) override {}
    Variant Call(const std::u16string&, const automation::Arguments&) override { return {}; }
    const int32_t handle;
};

Variant ObjectFor(int32_t handle)
{
    Require(handle >= 0, "handles are never negative");
    return Variant(std::static_pointer_cast<DispatchObject>(std::make_shared<HandedOut>(handle)));
}

std::optional<int32_t> HandleOf(const DispatchObject& object)
{
    const auto* handedOut = dynamic_cast<const HandedOut*>(&object);
    return handedOut ? std::optional<int32_t>(handedOut->handle) : std::nullopt;
}

bool SameValue(const Variant& a, const Variant& b)
{
    if (a.isObject() || b.isObject())
        return a.isObject() && b.isObject() && HandleOf(a.object()) == HandleOf(b.object());
    return a == b;
}

}  // namespace
}  // namespace orbelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace orbelin::automation;
    using orbelin::fuzz::Require;
    if (size == 0)
        return 0;
    // Ids count up from 1; a large one must match as exactly as a small one.
    const qint64 id = data[0] & 1 ? data[0] : (qint64{1} << 40) + data[0];
    const QByteArray line = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);

    QString violation;
    const std::optional<QJsonObject> reply = ParseReplyLine(line, id, violation);
    if (!reply) {
        Require(!violation.isEmpty(), "a refused line says why");
        return 0;
    }
    Require(reply->value(QLatin1StringView("id")).toInteger(-1) == id, "an accepted reply answers the request");
    for (const orbelin::model::SpooledJob& job : SpooledJobs(*reply))
        Require(!job.printer.empty() && job.id > 0 && !reply->contains(QLatin1StringView("error")),
                "a job is named by a successful reply, with a queue and an id");
    try {
        const std::optional<Variant> value = ReplyValue(*reply, QStringLiteral("fuzz.Application"),
                                                        QStringLiteral("Documents"), orbelin::fuzz::ObjectFor);
        if (!value)
            return 0;
        const QJsonValue wire = ToWire(*value, orbelin::fuzz::HandleOf);
        const std::optional<Variant> back = FromWire(wire, orbelin::fuzz::ObjectFor);
        Require(back && orbelin::fuzz::SameValue(*back, *value), "an accepted value travels back unchanged");
    } catch (const AutomationError& error) {
        Require(reply->contains(QLatin1StringView("error")), "only an error reply throws");
        Require(*error.what() != '\0', "the error has a text");
    }
    return 0;
}
