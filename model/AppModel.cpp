#include "model/AppModel.h"

namespace model {

// The default hosts are values of the build (see the top-level CMakeLists.txt).
AppModel::AppModel()
    : A_PH_URL(QStringLiteral(ZOVANTE_PHOTO_BASE_URL))
    , RULE_URL(QStringLiteral(ZOVANTE_SERVICE_BASE_URL "/APK/rule.phtml"))
    , DOC_URL(QStringLiteral(ZOVANTE_SERVICE_BASE_URL "/APK/app.phtml")) {}

} // namespace model
