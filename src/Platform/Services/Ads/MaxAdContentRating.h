#pragma once

namespace Platform::Ads {

// The most mature content an app accepts: general, parental guidance, teen, mature audiences.
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };

}  // namespace Platform::Ads
