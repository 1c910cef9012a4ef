#include "Platform/Core/GuardedCall.h"

#include <typeinfo>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Log/Log.h"

namespace Platform {

std::string GuardedCall::Describe(const Component& component, std::string_view method) {
    std::string text = TypeName::Of(typeid(component));
    text += '.';
    text += method;
    text += " on '";
    text += component.gameObject().name();
    text += '\'';
    return text;
}

std::string GuardedCall::Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return TypeName::Of(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void GuardedCall::Report(std::string_view what, const std::exception_ptr& error) {
    Log::Error("Exception in " + std::string(what) + ": " + Message(error));
}

}  // namespace Platform
