#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManagerInvoker.h"

#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManager.h"

namespace OrvoFirebase::Crashlytics {

void CrashlyticsManagerInvoker::Initialize() {
    CrashlyticsManager::InitCrashlytics();
}

}  // namespace OrvoFirebase::Crashlytics
