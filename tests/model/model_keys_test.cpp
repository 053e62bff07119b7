// The catalogue of bus keys: every family in full, with the few keys whose value is not
// their own name.
#include "model/Model.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using model::Model;

namespace {

// Made while the program starts, as a static of another file: the model's statics are made
// before it whatever the order the files were linked in.
const QString keyReadAtStart = Model::ACT_280;
const QString sortReadAtStart = Model::FMS_LIST_SORT_TYPE;
const QString languageReadAtStart = Model::SYS_LANG.get();

void addRange(QStringList& names, const QString& prefix, int from, int to) {
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i);
}

QStringList expectedNames() {
    QStringList n;
    addRange(n, u"NET_"_s, 101, 120);
    addRange(n, u"NET_"_s, 200, 210);
    addRange(n, u"ACT_"_s, 101, 141);
    addRange(n, u"ACT_"_s, 201, 281);
    n << u"CON_101"_s << u"CON_102"_s << u"CON_104"_s << u"CON_105"_s;
    addRange(n, u"CON_"_s, 109, 113);
    n << u"CON_115"_s;
    addRange(n, u"CON_"_s, 117, 160);
    addRange(n, u"CON_"_s, 201, 280);
    addRange(n, u"ERR_"_s, 101, 110);
    addRange(n, u"RES_"_s, 101, 111);
    addRange(n, u"MSG_PAY_"_s, 100, 170);
    addRange(n, u"MSG_SAY_"_s, 100, 109);
    addRange(n, u"ALT_"_s, 100, 110);
    addRange(n, u"PAY_"_s, 100, 119);
    n << u"FMS_CHAT_REMOVING_EVENT"_s;
    return n;
}

TEST(ModelKeys, CatalogueHoldsEveryFamilyInOrder) {
    QStringList names;
    for (const auto& [name, value] : Model::keyCatalogue())
        names << name;
    EXPECT_EQ(names.size(), 421);
    EXPECT_EQ(names, expectedNames());
}

TEST(ModelKeys, ValuesAreTheirNamesExceptTheOddOnes) {
    const QHash<QString, QString> odd = {
        {u"ERR_102"_s, u"ErrEvent_TableIOError"_s},
        {u"ERR_103"_s, u"ErrEvent_16"_s},
        {u"ERR_104"_s, u"ErrEvent_17"_s},
        {u"ERR_109"_s, u"ErrEvent_22"_s},
        {u"ERR_110"_s, u"ErrEvent_23"_s},
        {u"RES_101"_s, u"ResEvent_ResDice"_s},
        {u"RES_102"_s, u"ResEvent_ResBuHuaStart"_s},
        {u"RES_103"_s, u"ResEvent_ResMoTile"_s},
        {u"RES_104"_s, u"ResEvent_ResBuHua"_s},
        {u"RES_105"_s, u"ResEvent_24"_s},
        {u"RES_110"_s, u"ResEvent_29"_s},
        {u"RES_111"_s, u"ResGuangboChuTile"_s},
    };
    for (const auto& [name, value] : Model::keyCatalogue()) {
        SCOPED_TRACE(name.toStdString());
        const bool errOrRes = name.startsWith(u"ERR_"_s) || name.startsWith(u"RES_"_s);
        if (odd.contains(name))
            EXPECT_EQ(value, odd.value(name));
        else if (!errOrRes || name == u"ERR_101"_s)
            EXPECT_EQ(value, name);
        else
            EXPECT_NE(value, name); // the ERR_/RES_ keys between the listed ones are odd too
    }
    EXPECT_EQ(Model::RES_101, u"ResEvent_ResDice"_s);
    EXPECT_EQ(Model::ERR_103, u"ErrEvent_16"_s);
    EXPECT_EQ(Model::ERR_110, u"ErrEvent_23"_s);
    EXPECT_EQ(Model::MSG_PAY_150, u"MSG_PAY_150"_s);
    EXPECT_EQ(Model::ERR_101, u"ERR_101"_s);
}

TEST(ModelKeys, StaticsElsewhereSeeTheModelMadeAlready) {
    EXPECT_EQ(keyReadAtStart, u"ACT_280"_s);
    EXPECT_EQ(sortReadAtStart, u"R4"_s);
    EXPECT_EQ(languageReadAtStart, u"zh-TW"_s);
}

TEST(ModelKeys, KeyHeldAsDataRaisesTheSameEventAsTheConstant) {
    struct Counter : QObject {
        QStringList heard;
        void Handler(runtime::Event& e) { heard << e.type(); }
    } counter;
    Model::getModel()->addEventListener(Model::MSG_PAY_150, &counter, &Counter::Handler);
    Model::getModel()->addEventListener(Model::CON_105, &counter, &Counter::Handler);
    Model::setValue(Model::MSG_PAY_149, runtime::Value());
    Model::setValue(u"CON_105"_s, runtime::Value()); // a menu row's EVENT names the key
    Model::setValue(Model::MSG_PAY_150, runtime::Value());
    EXPECT_EQ(counter.heard, QStringList({u"CON_105"_s, u"MSG_PAY_150"_s}));
    Model::getModel()->removeEventListener(Model::MSG_PAY_150, &counter, &Counter::Handler);
    Model::getModel()->removeEventListener(Model::CON_105, &counter, &Counter::Handler);
}

} // namespace
