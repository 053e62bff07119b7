#include "devservice/demo/demo_pages.h"

#include <QUrl>
#include <QUrlQuery>

namespace devservice::demo {

using namespace Qt::StringLiterals;

namespace {

const int kPackages[] = {100, 500, 1000};

QByteArray page(const QString& title, const QString& body) {
    return (u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
            u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            u"<title>"_s +
            title.toHtmlEscaped() +
            u"</title><style>body{font-family:sans-serif;margin:16px;line-height:1.5}"
            u"h1{font-size:20px;color:#29303E}a.button{display:block;margin:8px 0;padding:10px;"
            u"background:#00AEDC;color:#fff;text-decoration:none;border-radius:6px}</style>"
            u"</head><body><h1>"_s +
            title.toHtmlEscaped() + u"</h1>\n"_s + body + u"\n</body></html>\n"_s)
        .toUtf8();
}

const QString kRules = u"<ol>"
                       u"<li>本服務僅供年滿十八歲之會員使用。</li>"
                       u"<li>請尊重主持人與其他會員，勿發表不當言論。</li>"
                       u"<li>付費表演依每分鐘點數計費，點數一經使用恕不退還。</li>"
                       u"<li>禁止散布違法內容、盜版軟體、音樂或影片。</li>"
                       u"</ol><p>這是本機示範服務的條款頁。</p>"_s;

const QString kHelp = u"<p>示範服務提供幾位主持人：線上的主持人有即時測試畫面，"
                      u"忙線與離線的主持人只出現在列表中。</p>"
                      u"<p>示範會員帳號在 devservice 的設定中（預設 demo1234）。</p>"_s;

} // namespace

void DemoPages::serve(const HttpRequest& request, const std::shared_ptr<HttpReply>& reply) {
    if (request.method != "GET" && request.method != "HEAD") {
        reply->send({405, "text/plain", "GET pages here\n"});
        return;
    }
    const QUrl url(QString::fromLatin1(request.path));
    const QString path = url.path();
    const QUrlQuery query(url);
    const QByteArray html = "text/html; charset=utf-8";
    if (path == u"/"_s) {
        reply->send(
            {200, html, page(u"Zovante"_s, u"<p>本機示範服務 (devservice --demo)。</p>"_s)});
    } else if (path == u"/APK/APP/pay.phtml"_s || path == u"/APK/pay.phtml"_s) {
        reply->send({200, html, paymentPage(query)});
    } else if (path == u"/APK/APP/pay_done.phtml"_s) {
        reply->send({200, html, paymentDone(query)});
    } else if (path == u"/APK/APP/rule.phtml"_s || path == u"/APK/rule.phtml"_s) {
        reply->send({200, html, page(u"會員條款"_s, kRules)});
    } else if (path == u"/APK/APP/app.phtml"_s || path == u"/APK/app.phtml"_s) {
        reply->send({200, html, page(u"使用說明"_s, kHelp)});
    } else if (path == u"/APK/APP/update.phtml"_s) {
        reply->send({200, html,
                     page(u"版本更新"_s, u"<p>目前提供的版本："_s +
                                             m_data.version.title.toHtmlEscaped() + u"</p><p>"_s +
                                             m_data.version.memo.toHtmlEscaped() + u"</p>"_s)});
    } else {
        reply->send({404, "text/plain", "not found\n"});
    }
}

// The account and the client version come in the query; the packages credit the account's
// points at once (the demo has no payment provider).
QByteArray DemoPages::paymentPage(const QUrlQuery& query) const {
    const QString account = query.queryItemValue(u"NICKNAME"_s, QUrl::FullyDecoded);
    if (account.isEmpty())
        return page(u"購買點數"_s, u"<p>請先登入會員再購買點數。</p>"_s);
    QString body = u"<p>會員："_s + account.toHtmlEscaped() + u"</p>"_s;
    for (int points : kPackages) {
        QUrlQuery target;
        target.addQueryItem(u"NICKNAME"_s, QString::fromLatin1(QUrl::toPercentEncoding(account)));
        target.addQueryItem(u"POINTS"_s, QString::number(points));
        body += u"<a class=\"button\" href=\"/APK/APP/pay_done.phtml?"_s +
                target.toString(QUrl::FullyEncoded).toHtmlEscaped() + u"\">"_s +
                QString::number(points) + u" 點</a>"_s;
    }
    return page(u"購買點數"_s, body);
}

QByteArray DemoPages::paymentDone(const QUrlQuery& query) {
    DemoMember* m = m_data.memberByAccount(query.queryItemValue(u"NICKNAME"_s, QUrl::FullyDecoded));
    const int points = query.queryItemValue(u"POINTS"_s).toInt();
    if (!m || std::find(std::begin(kPackages), std::end(kPackages), points) == std::end(kPackages))
        return page(u"購買點數"_s, u"<p>購買失敗。</p>"_s);
    m->points += points;
    return page(u"購買點數"_s, u"<p>已加值 "_s + QString::number(points) + u" 點，目前 "_s +
                                   QString::number(m->points) + u" 點。</p>"_s);
}

} // namespace devservice::demo
