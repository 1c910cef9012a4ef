#include "Platform/Services/Analytics/EventLogFormat.h"

#include <nlohmann/json.hpp>

namespace Platform::Analytics {
namespace {

using OrderedJson = nlohmann::ordered_json;

bool ReadText(const OrderedJson& object, const char* key, std::string& field) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return false;
    field = found->get<std::string>();
    return true;
}

}  // namespace

std::string EventLogFormat::ToLine(const EventRecord& record) {
    OrderedJson parameters = OrderedJson::object();
    for (const Parameter& parameter : record.parameters)
        parameters[parameter.name] = parameter.value;
    OrderedJson line = {{"time", record.time},
                        {"session", record.session},
                        {"event", record.event},
                        {"params", std::move(parameters)},
                        {"app_version", record.appVersion},
                        {"platform", record.platform}};
    return line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<EventRecord> EventLogFormat::FromLine(std::string_view line) {
    const OrderedJson document = OrderedJson::parse(line.begin(), line.end(), nullptr, false);
    if (!document.is_object()) return std::nullopt;
    EventRecord record;
    if (!ReadText(document, "time", record.time) || !ReadText(document, "session", record.session) ||
        !ReadText(document, "event", record.event) || !ReadText(document, "app_version", record.appVersion) ||
        !ReadText(document, "platform", record.platform))
        return std::nullopt;
    const auto parameters = document.find("params");
    if (parameters == document.end() || !parameters->is_object()) return std::nullopt;
    for (const auto& [name, value] : parameters->items()) {
        if (!value.is_string()) return std::nullopt;
        record.parameters.push_back({name, value.get<std::string>()});
    }
    return record;
}

}  // namespace Platform::Analytics
