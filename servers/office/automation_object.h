#pragma once
// What the server's objects are made of: values, the failure of a member, and the base class
// whose members are called by name (names compare without regard to case, as in COM).
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace orbelin::office {

class AutomationObject;

struct EmptyValue {};
struct NullValue {};
struct MissingValue {};

using Value =
    std::variant<EmptyValue, NullValue, MissingValue, bool, int32_t, QString, std::shared_ptr<AutomationObject>>;
using Arguments = std::vector<Value>;

// Why a member failed, for the client to word in the user's language: a reason kind of the
// protocol (automation::wire::reason) and the user's file it is about (empty when none).
struct FailureReason {
    FailureReason(QLatin1StringView kind_, QString file_, QString printer_ = {})
        : kind(kind_), file(std::move(file_)), printer(std::move(printer_))
    {}
    QLatin1StringView kind;
    QString file;
    QString printer;  // the queue that refused a job
};

// A member that failed; the text goes to the client as the error reply, shown to the user by a
// client that does not know the reason. Neither names a private path of the server.
class MemberFailure : public std::runtime_error {
public:
    explicit MemberFailure(const QString& text, std::optional<FailureReason> reason = std::nullopt)
        : std::runtime_error(text.toStdString()), text_(text), reason_(std::move(reason))
    {}
    const QString& text() const { return text_; }
    const std::optional<FailureReason>& reason() const { return reason_; }

private:
    QString text_;
    std::optional<FailureReason> reason_;
};

// What the user should know of a member that succeeded: a notice kind of the protocol
// (automation::wire::notice), the user's file it is about and a count.
struct Notice {
    QLatin1StringView kind;
    QString file;
    int count = 0;
};

// A job that a member handed to the print system: the queue as CUPS names the destination that
// took it, and the id CUPS gave it, so that the client can follow the job.
struct SpooledJob {
    QString printer;
    int32_t id = 0;
};

// What printing one copy made: the job, and what the user should know of it (the pictures from
// the network it was printed without).
struct PrintedCopy {
    SpooledJob job;
    std::optional<Notice> notice;
};

bool IsMember(const QString& requested, QLatin1StringView member);

class AutomationObject {
public:
    explicit AutomationObject(QString typeName) : typeName_(std::move(typeName)) {}
    virtual ~AutomationObject() = default;
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;

    // Each throws MemberFailure; by default the member does not exist.
    virtual Value Get(const QString& name);
    virtual void Put(const QString& name, const Value& value);
    virtual Value Call(const QString& name, const Arguments& args);

    // Whether the client holds a reference; kept by the object table.
    bool heldByClient() const { return heldByClient_; }
    void SetHeldByClient(bool held);

    const QString& typeName() const { return typeName_; }

    // The notice of the member that last succeeded, once.
    std::optional<Notice> TakeNotice() { return std::exchange(notice_, std::nullopt); }
    // The jobs the member that last ran handed to the print system, oldest first, once.
    std::vector<SpooledJob> TakeSpooledJobs() { return std::exchange(spooled_, {}); }

protected:
    // A copy the member printed: its job for the client to follow, and its notice if any.
    void Printed(PrintedCopy printed)
    {
        spooled_.push_back(std::move(printed.job));
        if (printed.notice)
            notice_ = std::move(printed.notice);
    }

    // The client let go of its last reference.
    virtual void Released() {}

    [[noreturn]] void NoSuchProperty(const QString& name) const;
    [[noreturn]] void NoSuchMethod(const QString& name) const;

private:
    QString typeName_;
    bool heldByClient_ = false;
    std::optional<Notice> notice_;
    std::vector<SpooledJob> spooled_;
};

// The string argument at `index`; throws MemberFailure naming the member when it is absent or
// not a string.
QString StringArgument(const Arguments& args, std::size_t index, const QString& member);
// Throws MemberFailure unless every argument is left out: the member only does its default.
void RequireOmitted(const Arguments& args, const QString& member);
// A boolean as COM would take it: a bool, or an integer (non-zero is true).
bool BoolValue(const Value& value, const QString& member);

}  // namespace orbelin::office
