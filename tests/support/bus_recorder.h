#pragma once

// Records what crosses the model's bus: the keys in the order they were raised, with the value
// stored under each at that moment. Register the recorder before the listeners under test: it
// then hears every raise first, which is the order the raises happened in. Secrets given to
// mask() never appear in what it records.
#include "model/Model.h"

#include <QObject>
#include <QStringList>

class BusRecorder : public QObject {
public:
    // Listens to every key of the catalogue plus `extraKeys`.
    explicit BusRecorder(const QStringList& extraKeys = {}) {
        for (const auto& entry : model::Model::keyCatalogue())
            listen(entry.second);
        for (const QString& key : extraKeys)
            listen(key);
    }
    ~BusRecorder() override {
        for (const QString& key : m_keys)
            model::Model::getModel()->removeEventListener(key, this, &BusRecorder::onRaise);
    }

    void mask(const QString& secret) {
        if (!secret.isEmpty())
            m_secrets << secret;
    }

    // Keys in raise order.
    const QStringList& keys() const { return m_raised; }
    // "KEY=value" entries in raise order, secrets masked.
    const QStringList& entries() const { return m_entries; }
    void clear() {
        m_raised.clear();
        m_entries.clear();
    }

private:
    void listen(const QString& key) {
        m_keys << key;
        model::Model::getModel()->addEventListener(key, this, &BusRecorder::onRaise);
    }
    void onRaise(runtime::Event& e) {
        QString value = model::Model::getValue(e.type()).debugString();
        for (const QString& secret : m_secrets)
            value.replace(secret, QStringLiteral("***"));
        m_raised << e.type();
        m_entries << e.type() + QLatin1Char('=') + value;
    }

    QStringList m_keys;
    QStringList m_secrets;
    QStringList m_raised;
    QStringList m_entries;
};
