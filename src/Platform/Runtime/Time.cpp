#include "Platform/Runtime/Time.h"

#include "Platform/Runtime/Runtime.h"

namespace Platform {

double Time::GameTime() {
    return Runtime::Current().Clock().GameTime();
}
double Time::RealTime() {
    return Runtime::Current().Clock().RealTime();
}
float Time::DeltaTime() {
    return Runtime::Current().Clock().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Runtime::Current().Clock().UnscaledDeltaTime();
}
int64_t Time::FrameCount() {
    return Runtime::Current().Clock().FrameCount();
}
float Time::TimeScale() {
    return Runtime::Current().Clock().TimeScale();
}
void Time::SetTimeScale(float scale) {
    Runtime::Current().Clock().SetTimeScale(scale);
}

}  // namespace Platform
