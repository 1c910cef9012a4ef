#pragma once

namespace Platform::Consent {

// A region to pretend the device is in: none (the real answer), inside the European Economic Area
// (consent required) or outside it.
enum class DebugGeography { Disabled, EEA, NotEEA };

}  // namespace Platform::Consent
