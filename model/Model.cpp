#include "model/Model.h"

#include "model/AModel.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/MY_CLASS.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "model/account_store.h"

namespace model {

const QList<std::pair<QString, QString>>& Model::keyCatalogue() {
#define ZOVANTE_CATALOGUE_ENTRY(name, value) {QStringLiteral(#name), name},
    static const QList<std::pair<QString, QString>> catalogue = {
        ZOVANTE_MODEL_KEYS(ZOVANTE_CATALOGUE_ENTRY)};
#undef ZOVANTE_CATALOGUE_ENTRY
    return catalogue;
}

// The records are made in this order, each stored before the next: MY_CLASS fills the user's
// show tables from the configuration, so it needs both.
Model::Model() {
    A_DATA = std::make_shared<AModel>();
    ROOM = std::make_shared<RoomModel>();
    USER = std::make_shared<UserModel>();
    APP = std::make_shared<AppModel>();
    FMS = std::make_shared<FmsModel>();
    MY = std::make_shared<MY_CLASS>(nullptr, nullptr, runtime::Value::null());
    DAO = std::make_shared<AccountStore>();
}

Model* Model::getModel() {
    if (!_model) {
        // The instance is the dispatcher of every bus event and lives as long as the program.
        _model = new Model();
    }
    return _model;
}

void Model::setValue(const QString& key, const runtime::Value& value) {
    _value.insert(key, value);
    struct Raising {
        QString key;
        explicit Raising(const QString& k)
            : key(k) {
            ++s_raising[key];
        }
        ~Raising() {
            if (--s_raising[key] == 0)
                s_raising.remove(key);
        }
    } raising(key);
    getModel()->dispatchEvent(std::make_shared<runtime::Event>(key));
}

bool Model::isRaising(const QString& key) {
    return s_raising.contains(key);
}

runtime::Value Model::getValue(const QString& key) {
    return _value.value(key);
}

} // namespace model
