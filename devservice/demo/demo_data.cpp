#include "devservice/demo/demo_data.h"

#include <QRandomGenerator>

namespace devservice::demo {

using namespace Qt::StringLiterals;

namespace {

DemoHost host(QString id, QString name, QString state, quint32 kind, quint32 many, quint32 one) {
    DemoHost h;
    h.id = std::move(id);
    h.name = std::move(name);
    h.state = std::move(state);
    h.roomKind = kind;
    h.priceMany = many;
    h.priceOne = one;
    return h;
}

QList<DemoHost> standardHosts() {
    QList<DemoHost> hosts;

    DemoHost snow = host(u"10001"_s, u"小雪"_s, kOnline, 3, 30, 60);
    snow.rating = u"0"_s;
    snow.microphone = u"1"_s;
    snow.region = u"10"_s, snow.age = u"24"_s, snow.bloodType = u"01"_s;
    snow.height = u"162"_s, snow.weight = u"48"_s;
    snow.title = u"歡迎來聊天"_s;
    snow.memo = u"喜歡唱歌和旅行，晚上九點後常在線上。"_s;
    snow.lastOnline = u"2024-05-01 21:30"_s;
    snow.photoCount = 6;
    // A giver's name with markup characters, shown as written.
    snow.gifts = {{u"70001"_s, u"阿明"_s, u"100"_s, u"2024-04-28"_s, u"生日快樂"_s},
                  {u"70002"_s, u"Ken"_s, u"50"_s, u"2024-04-30"_s, u"加油!"_s},
                  {u"70005"_s, u"<b>Amy</b> & Bo"_s, u"500"_s, u"2024-05-01"_s, u"♥"_s}};
    snow.hair = QColor(0x3b, 0x24, 0x1a);
    snow.backdrop = QColor(0x9f, 0xc5, 0xe8);
    snow.pattern = u"testsrc=size=320x240:rate=15"_s;
    snow.toneHz = 440;
    hosts << snow;

    DemoHost mei = host(u"10002"_s, u"美美"_s, kOnline, 1, 20, 50);
    mei.rating = u"1"_s;
    mei.region = u"40"_s, mei.age = u"22"_s, mei.bloodType = u"02"_s;
    mei.height = u"158"_s, mei.weight = u"45"_s;
    mei.title = u"免費聊天室"_s;
    mei.memo = u"來聊聊天吧~"_s;
    mei.lastOnline = u"2024-05-01 20:10"_s;
    mei.photoCount = 2;
    mei.gifts = {{u"70004"_s, u"小林"_s, u"150"_s, u"2024-04-25"_s, u"項鍊給妳"_s}};
    mei.hair = QColor(0x1c, 0x1c, 0x1c);
    mei.backdrop = QColor(0xf4, 0xb6, 0xc2);
    mei.pattern = u"testsrc2=size=320x240:rate=15"_s;
    mei.toneHz = 554;
    hosts << mei;

    DemoHost lily = host(u"10003"_s, u"Lily"_s, kOnline, 4, 40, 80);
    lily.rating = u"2"_s;
    lily.microphone = u"1"_s;
    lily.region = u"NA"_s, lily.age = u"26"_s, lily.bloodType = u"03"_s;
    lily.height = u"168"_s, lily.weight = u"52"_s;
    lily.title = u"Hello!"_s;
    lily.memo = u"English and 中文 both fine."_s;
    lily.lastOnline = u"2024-05-01 22:00"_s;
    lily.photoCount = 3;
    lily.gifts = {{u"70003"_s, u"小王"_s, u"200"_s, u"2024-04-20"_s, u"好聽"_s}};
    lily.hair = QColor(0xc9, 0x9a, 0x4b);
    lily.backdrop = QColor(0xb8, 0xe0, 0xb0);
    // The bars stand still by themselves: a square slides along their lower part, so that the
    // picture is seen to be live.
    lily.pattern = u"smptebars=size=320x240:rate=15[bars];"
                   u"color=c=0xFF8000:size=32x32:rate=15[dot];"
                   u"[bars][dot]overlay=x='mod(t*64,352)-32':y=196"_s;
    lily.toneHz = 660;
    hosts << lily;

    // A free video room whose host is in a one-to-many show that a viewer pays to join.
    DemoHost zhen = host(u"10004"_s, u"小真"_s, kOneToMany, 3, 35, 70);
    zhen.rating = u"0"_s;
    zhen.region = u"80"_s, zhen.age = u"23"_s, zhen.bloodType = u"04"_s;
    zhen.height = u"160"_s, zhen.weight = u"47"_s;
    zhen.title = u"表演中"_s;
    zhen.memo = u"一對多表演中，請稍候。"_s;
    zhen.lastOnline = u"2024-05-01 21:55"_s;
    zhen.photoCount = 4;
    zhen.gifts = {{u"70001"_s, u"阿明"_s, u"300"_s, u"2024-04-29"_s, u"表演好棒"_s},
                  {u"70003"_s, u"小王"_s, u"100"_s, u"2024-04-30"_s, u""_s}};
    zhen.hair = QColor(0x5a, 0x2e, 0x1e);
    zhen.backdrop = QColor(0xe8, 0xd3, 0x9f);
    zhen.pattern = u"mandelbrot=size=320x240:rate=15"_s;
    zhen.toneHz = 494;
    hosts << zhen;

    DemoHost anna = host(u"10005"_s, u"安娜"_s, kOneToOne, 6, 45, 90);
    anna.rating = u"1"_s;
    anna.microphone = u"1"_s;
    anna.region = u"M2"_s, anna.age = u"27"_s, anna.bloodType = u"01"_s;
    anna.height = u"165"_s, anna.weight = u"50"_s;
    anna.memo = u"一對一忙線中。"_s;
    anna.lastOnline = u"2024-05-01 21:40"_s;
    anna.photoCount = 2;
    anna.gifts = {{u"70002"_s, u"Ken"_s, u"200"_s, u"2024-04-27"_s, u"香水"_s}};
    anna.hair = QColor(0x80, 0x2a, 0x2a);
    anna.backdrop = QColor(0xd0, 0xc0, 0xf0);
    hosts << anna;

    DemoHost ting = host(u"10006"_s, u"雅婷"_s, kOffline, 5, 50, 100);
    ting.rating = u"0"_s;
    ting.region = u"99"_s, ting.age = u"25"_s, ting.bloodType = u"04"_s;
    ting.height = u"163"_s, ting.weight = u"49"_s;
    ting.memo = u"明天見!"_s;
    ting.lastOnline = u"2024-04-29 23:45"_s;
    ting.photoCount = 5;
    ting.gifts = {{u"70004"_s, u"小林"_s, u"50"_s, u"2024-04-20"_s, u"晚安"_s},
                  {u"70001"_s, u"阿明"_s, u"500"_s, u"2024-04-22"_s, u""_s},
                  {u"70003"_s, u"小王"_s, u"300"_s, u"2024-04-26"_s, u"手錶"_s}};
    ting.hair = QColor(0x2b, 0x1d, 0x0e);
    ting.backdrop = QColor(0xc4, 0xd8, 0xd8);
    hosts << ting;

    DemoHost mia = host(u"10007"_s, u"Mia"_s, kOffline, 2, 25, 55);
    mia.region = u"U1"_s, mia.age = u"21"_s, mia.bloodType = u"02"_s;
    mia.height = u"170"_s, mia.weight = u"53"_s;
    mia.memo = u"Back soon."_s;
    mia.lastOnline = u"2024-04-30 18:05"_s;
    mia.photoCount = 2;
    mia.gifts = {{u"70002"_s, u"Ken"_s, u"100"_s, u"2024-04-30"_s, u"Flowers!"_s}};
    mia.hair = QColor(0xe0, 0xc0, 0x70);
    mia.backdrop = QColor(0xf0, 0xe0, 0xc8);
    hosts << mia;

    for (DemoHost& h : hosts)
        if (h.ar8.isEmpty())
            h.ar8 = u"0"_s;
    return hosts;
}

} // namespace

DemoData DemoData::standard(const DemoSettings& settings) {
    DemoData data;
    data.hosts = standardHosts();
    DemoMember member;
    member.userId = u"70100"_s;
    member.account = settings.memberAccount;
    member.password = settings.memberPassword;
    member.name = u"示範會員"_s;
    member.sex = u"1"_s;
    member.email = u"demo@example.com"_s;
    member.tel = u"0912345678"_s;
    member.points = 500;
    member.totalPay = 1200;
    member.level = u"2"_s;
    member.favourites = {u"10001"_s, u"10004"_s, u"10006"_s};
    member.paid = {u"10002"_s, u"10005"_s};
    data.members << member;
    data.version = {u"000053"_s, u"v0.0.53"_s, u"目前提供的版本"_s};
    return data;
}

DemoHost* DemoData::host(const QString& id) {
    for (DemoHost& h : hosts)
        if (h.id == id)
            return &h;
    return nullptr;
}

DemoMember* DemoData::memberByAccount(const QString& account) {
    for (DemoMember& m : members)
        if (!account.isEmpty() && m.account == account)
            return &m;
    return nullptr;
}

DemoMember* DemoData::memberById(const QString& userId) {
    for (DemoMember& m : members)
        if (!userId.isEmpty() && m.userId == userId)
            return &m;
    return nullptr;
}

DemoMember* DemoData::signIn(const QString& account, const QString& credential) {
    DemoMember* m = memberByAccount(account);
    return m && !credential.isEmpty() && m->password == credential ? m : nullptr;
}

DemoMember* DemoData::signInById(const QString& userId, const QString& credential) {
    DemoMember* m = memberById(userId);
    return m && !credential.isEmpty() && m->password == credential ? m : nullptr;
}

DemoMember* DemoData::addMember(const QString& account, const QString& password) {
    if (memberByAccount(account))
        return nullptr;
    DemoMember m;
    m.userId = QString::number(++m_lastUserId);
    m.account = account;
    m.password = password;
    m.level = u"1"_s;
    members << m;
    return &members.last();
}

QString DemoData::issueConnectionId(const QString& hostId) {
    QString id;
    do {
        id = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    } while (m_connectionIds.contains(id));
    m_connectionIds.insert(id, hostId);
    return id;
}

bool DemoData::isConnectionIdFor(const QString& connectionId, const QString& hostId) const {
    const auto it = m_connectionIds.constFind(connectionId);
    return it != m_connectionIds.cend() && *it == hostId;
}

bool DemoData::acceptReport(const QString& userId, const QDateTime& now) {
    const auto it = m_reports.constFind(userId);
    if (it != m_reports.cend() && it->secsTo(now) < 180)
        return false;
    m_reports.insert(userId, now);
    return true;
}

} // namespace devservice::demo
