#pragma once

namespace Platform::Ads {

// The screen edge a banner sits on (inside the safe area).
enum class AdPosition { Top, Bottom };

}  // namespace Platform::Ads
