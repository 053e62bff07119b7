#include "model/LANGModel.h"

#include "model/Model.h"

namespace model {

QString LANGModel::GET(const QString& lang) const {
    const QString code = lang.isNull() ? Model::SYS_LANG.get() : lang;
    if (code == u"en")
        return en_US.isEmpty() ? zh_TW : en_US;
    if (code == u"zh-TW")
        return zh_TW;
    if (code == u"zh-CN")
        return zh_CN.isEmpty() ? zh_TW : zh_CN;
    return zh_TW;
}

} // namespace model
