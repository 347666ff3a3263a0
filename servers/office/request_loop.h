#pragma once
// Serves the requests of one client, one JSON object a line, each answered by one reply in
// order, until "quit" succeeds, the client closes its end, or it stops reading our replies.
#include "object_table.h"
#include "reply_channel.h"

#include <QJsonObject>

#include <istream>
#include <memory>

namespace orbelin::office {

class ApplicationObject;

class RequestLoop {
public:
    RequestLoop(std::shared_ptr<ApplicationObject> application, ReplyChannel replies);

    // Returns when the server should end; every object has been let go of by then, so the
    // documents are closed.
    void Run(std::istream& requests);

private:
    QJsonObject Serve(const QByteArray& line);
    QJsonObject ServeMember(const QString& op, AutomationObject& object, const QJsonObject& request);

    std::shared_ptr<ApplicationObject> application_;
    ObjectTable objects_;
    ReplyChannel replies_;
};

}  // namespace orbelin::office
