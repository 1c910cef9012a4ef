#include "Platform/Core/GuardedCall.h"

#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Log/Log.h"

namespace Platform {
namespace {

struct ListenerSlot {
    std::mutex mutex;
    std::shared_ptr<const GuardedCall::Listener> listener;
};

ListenerSlot& Slot() {
    static ListenerSlot slot;
    return slot;
}

std::shared_ptr<const GuardedCall::Listener> CurrentListener() {
    ListenerSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    return slot.listener;
}

}  // namespace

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

void GuardedCall::Report(std::string_view what, const std::exception_ptr& error, const Component* component) {
    CaughtException caught{std::string(what), {}, {}, Message(error)};
    Log::Error("Exception in " + caught.where + ": " + caught.message);
    const auto listener = CurrentListener();
    if (!listener || !*listener) return;
    if (component != nullptr) {
        caught.component = TypeName::Of(typeid(*component));
        caught.object = component->gameObject().name();
    }
    try {
        (*listener)(caught);
    } catch (...) {  // NOLINT(bugprone-empty-catch): a failing listener must not fail the frame
    }
}

void GuardedCall::SetListener(Listener listener) {
    auto held = listener ? std::make_shared<const Listener>(std::move(listener)) : nullptr;
    ListenerSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    slot.listener = std::move(held);
}

}  // namespace Platform
