/*
 * Passes the request straight to the given factory, whose errors reach the caller.
 */
#include "platform/automation/variant.h"

namespace orbelin::automation {

Variant CreateOleObject(AutomationFactory& factory, const std::u16string& progId)
{
    return factory.CreateObject(progId);
}

}  // namespace orbelin::automation
