#include "platform/automation/localserver/local_server_factory.h"

#include "platform/automation/localserver/office_server_texts.h"
#include "platform/automation/localserver/remote_object.h"
#include "platform/automation/localserver/server_connection.h"
#include "platform/automation/program_names.h"
#include "platform/error_texts.h"

#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <utility>

namespace orbelin::automation {
namespace {

// The program the user knows behind an identifier, in the user's language.
QString ProgramName(const std::u16string& progId)
{
    return ErrorTexts::tr(ProgramNameOf(progId));
}

}  // namespace

LocalServerFactory::LocalServerFactory(AutomationRegistry registry) : registry_(std::move(registry))
{
    // A server that dies while we write to it must fail the call, not end the program (the one
    // place the program sets this: the factory exists for the program's whole life).
    std::signal(SIGPIPE, SIG_IGN);
}

Variant LocalServerFactory::CreateObject(const std::u16string& progId)
{
    const QString identifier = QString::fromStdU16String(progId);
    const std::optional<ServerCommand> command = registry_.Lookup(identifier);
    if (!command)
        throw AutomationError(OfficeServerTexts::tr("%1 cannot be started (the automation server “%2” is not "
                                                    "registered; check orbelin's automation-servers.conf).")
                                  .arg(ProgramName(progId), identifier)
                                  .toStdString(),
                              kWholeReason);
    const QString key = Key(progId);
    std::shared_ptr<ServerConnection> connection = spares_->Take(key, *command);
    if (connection)
        connection->SetIdentifier(progId);
    else
        connection = ServerConnection::Start(progId, *command);
    if (command->keepsSpare)
        connection->OnFirstPrint([spares = std::weak_ptr(spares_), key, progId, command = *command] {
            if (const std::shared_ptr<SpareServers> pool = spares.lock())
                pool->Prepare(key, progId, command);
        });
    connection->OnNotice([notices = std::weak_ptr(notices_)](const QString& notice) {
        if (const std::shared_ptr<std::vector<std::u16string>> list = notices.lock())
            list->push_back(notice.toStdU16String());
    });
    connection->OnSpooled([spooled = std::weak_ptr(spooled_)](std::vector<model::SpooledJob> jobs) {
        if (const std::shared_ptr<std::vector<model::SpooledJob>> list = spooled.lock())
            list->insert(list->end(), jobs.begin(), jobs.end());
    });
    std::shared_ptr<RemoteObject> application = connection->Object(0);
    InstancesOf(key).push_back(application);
    return Variant(std::static_pointer_cast<DispatchObject>(application));
}

void LocalServerFactory::StartSpare(const std::u16string& progId, const QString& documentType,
                                    bool servesWholeBatch) noexcept
{
    try {
        const std::optional<ServerCommand> command = registry_.Lookup(QString::fromStdU16String(progId));
        if (command && (command->keepsSpare || servesWholeBatch))
            spares_->Prepare(Key(progId), progId, *command, documentType);
    } catch (...) {
        // Without a spare the creation starts its server itself, and reports what fails.
    }
}

Variant LocalServerFactory::GetActiveObject(const std::u16string& progId)
{
    const QString identifier = QString::fromStdU16String(progId);
    for (const std::weak_ptr<RemoteObject>& instance : InstancesOf(Key(progId))) {
        std::shared_ptr<RemoteObject> application = instance.lock();
        if (application && application->alive())
            return Variant(std::static_pointer_cast<DispatchObject>(application));
    }
    throw AutomationError(ErrorTexts::tr("%1 is not running (the automation server “%2” has no "
                                         "running instance).")
                              .arg(ProgramName(progId), identifier)
                              .toStdString(),
                          kWholeReason);
}

QString LocalServerFactory::Key(const std::u16string& progId)
{
    // Spaces at the ends and case do not matter: " Demo.App " and "demo.app" share one key.
    return QString::fromStdU16String(progId).trimmed().toCaseFolded();
}

LocalServerFactory::Instances& LocalServerFactory::InstancesOf(const QString& key)
{
    // An unseen key gets an empty list here. Erasing keeps the others in order, which the search
    // for the earliest instance relies on.
    Instances& instances = instances_[key];
    std::erase_if(instances, [](const std::weak_ptr<RemoteObject>& instance) { return instance.expired(); });
    return instances;
}

}  // namespace orbelin::automation
