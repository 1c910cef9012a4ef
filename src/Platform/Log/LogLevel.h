#pragma once

namespace Platform {

enum class LogLevel { Info, Warning, Error };

}  // namespace Platform
