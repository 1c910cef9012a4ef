#include "Platform/Services/CrashReports/CrashHandler.h"

namespace Platform::CrashReports {

// A web page can neither catch fatal signals nor write report files; the dependency check answers
// that the crash handler is missing, and the app runs without crash reports.
CrashHandler* CrashHandler::ForThisPlatform() {
    return nullptr;
}

}  // namespace Platform::CrashReports
