#include "model/Model.h"

namespace model {

const QList<std::pair<QString, QString>>& Model::keyCatalogue() {
#define ZOVANTE_CATALOGUE_ENTRY(name, value) {QStringLiteral(#name), name},
    static const QList<std::pair<QString, QString>> catalogue = {
        ZOVANTE_MODEL_KEYS(ZOVANTE_CATALOGUE_ENTRY)};
#undef ZOVANTE_CATALOGUE_ENTRY
    return catalogue;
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
    getModel()->dispatchEvent(std::make_shared<runtime::Event>(key));
}

runtime::Value Model::getValue(const QString& key) {
    return _value.value(key);
}

} // namespace model
