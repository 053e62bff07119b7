// The chat room's texts: every notice, banner, status and chat-list text of the room and the
// labels of its components, in English, traditional and simplified Chinese. The English texts
// are empty, so English shows the traditional Chinese ones.
#include "views/room/FMS_CHAT_FRAM.h"

using namespace Qt::StringLiterals;

namespace views {

// These objects are built at run time before main, and the order between source files is not
// fixed, so a static initializer in another file must not read them. The arguments are positional:
// swapping the second and third would still compile and show the wrong script.
const model::LANGModel FMS_CHAT_FRAM::AS_001{u""_s, u"一對多"_s, u"一对多"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_002{u""_s, u"一對一"_s, u"一对一"_s};
// Three wait texts for three different steps: loading the system here, fetching the room's
// information in AS_004, preparing to connect in AS_005. Keep them distinct, since the wording is
// what tells the user which step is taking long.
const model::LANGModel FMS_CHAT_FRAM::AS_003{u""_s, u"系統載入中請稍後.."_s,
                                             u"系统加载中请稍后.."_s};
const model::LANGModel FMS_CHAT_FRAM::AS_004{u""_s, u"取得包廂資訊請稍後.."_s,
                                             u"取得包厢信息请稍后.."_s};
const model::LANGModel FMS_CHAT_FRAM::AS_005{u""_s, u"準備連線請稍後.."_s, u"准备联机请稍后.."_s};
// The same word, "visitor", is also held by the home view as C_006 and AS_001. Those are separate
// objects, so a new wording has to be entered there too if both views are to agree.
const model::LANGModel FMS_CHAT_FRAM::AS_006{u""_s, u"訪客"_s, u"访客"_s};
// The failure texts differ in the advice they give: this one asks the user to check the network,
// AS_008 gives none, and AS_009 and AS_010 ask for a new login. Choose by what the user can do
// next.
const model::LANGModel FMS_CHAT_FRAM::AS_007{u""_s, u"伺服器連線失敗!請確認您的網路是否正常!"_s,
                                             u"服务器联机失败!请确认您的网络是否正常!"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_008{u""_s, u"伺服器連線失敗!"_s, u"服务器联机失败!"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_009{u""_s, u"伺服器連線失敗!請重登入.."_s,
                                             u"服务器联机失败!请重登入.."_s};
const model::LANGModel FMS_CHAT_FRAM::AS_010{u""_s, u"伺服器連線失敗!請重登入.."_s,
                                             u"服务器联机失败!请重登入.."_s};
// Success here covers the server connection alone; the member's identity is still being checked,
// so it must not be read as a finished login. That is what AS_048 announces. AS_012 holds the same
// words in an object of its own.
const model::LANGModel FMS_CHAT_FRAM::AS_011{u""_s, u"伺服器連線成功!確認會員身份.."_s,
                                             u"服务器联机成功!确认会员身份.."_s};
const model::LANGModel FMS_CHAT_FRAM::AS_012{u""_s, u"伺服器連線成功!確認會員身份.."_s,
                                             u"服务器联机成功!确认会员身份.."_s};
// Starts the reasons for a refused login, up to AS_018B. AS_051 to AS_057B give much the same
// reasons again, for instance AS_013 equals AS_051 and AS_014 equals AS_053, so a change of
// wording here has to be repeated there.
const model::LANGModel FMS_CHAT_FRAM::AS_013{u""_s, u"會員登入失敗：帳號密碼錯誤請重新輸入。"_s,
                                             u"会员登入失败：账号密码错误请重新输入。"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_014{u""_s, u"會員登入失敗：帳號重覆登入"_s,
                                             u"会员登入失败：账号重复登入"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_015{u""_s,
                                             u"會員登入失敗：〔匿稱重覆〕請重新進入聊天室包廂。"_s,
                                             u"会员登入失败：〔匿称重复〕请重新进入聊天室包厢。"_s};
// The first half opens the bracket 〔 and the second closes it, with the connection number between
// them. Shown alone, this half leaves the sentence without its reason, which comes only after the
// number.
const model::LANGModel FMS_CHAT_FRAM::AS_016A{u""_s, u"會員登入失敗：〔連線編號 "_s,
                                              u"会员登入失败：〔联机编号 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_016B{u""_s, u"重覆〕請重新進入聊天室包廂。"_s,
                                              u"重复〕请重新进入聊天室包厢。"_s};
// Takes the limit between its halves without spaces: with 100 it reads 〔線上人數已達100人限制〕, the number
// of people online has reached the limit of 100. The figure is not in the text, so another limit
// needs no new translation.
const model::LANGModel FMS_CHAT_FRAM::AS_017A{u""_s, u"登入失敗：〔線上人數已達"_s,
                                              u"登入失败：〔在线人数已达"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_017B{u""_s, u"人限制〕請重新進入聊天室包廂。"_s,
                                              u"人限制〕请重新进入聊天室包厢。"_s};
// The first half has the same words as AS_016A; only the second tells a wrong connection number
// from a duplicate one. Halves of different numbers must not be mixed, or the user is told the
// wrong reason.
const model::LANGModel FMS_CHAT_FRAM::AS_018A{u""_s, u"會員登入失敗：〔連線編號 "_s,
                                              u"会员登入失败：〔联机编号 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_018B{u""_s, u" 錯誤〕請重新進入聊天室。"_s,
                                              u" 错误〕请重新进入聊天室。"_s};
// Addressed to the person who has been put out, as it begins with "you". AS_104 reports the same
// event without "you", so the two can't be exchanged without changing who is meant.
const model::LANGModel FMS_CHAT_FRAM::AS_019{u""_s, u"您因為發言不當已經被請出聊天室"_s,
                                             u"您因为发言不当已经被请出聊天室"_s};
// The space at the end of this half and the one at the start of AS_020B set the host's name apart:
// with Amy it reads 主持人 Amy 離線不在線上. Trimming either literal would glue the name to the words.
const model::LANGModel FMS_CHAT_FRAM::AS_020A{u""_s, u"主持人 "_s, u"主持人 "_s};
// The simplified text is worded on its own rather than converted character by character: 離線不在線上
// becomes 未联机. Running a script converter over the traditional column would therefore lose the
// chosen terms, such as 联机 for 連線.
const model::LANGModel FMS_CHAT_FRAM::AS_020B{u""_s, u" 離線不在線上"_s, u" 未联机"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_021{u""_s, u"系統異常"_s, u"系统异常"_s};
// AS_022 to AS_025 hold one and the same text, host offline, in four objects. Editing one leaves
// the other three as they were, so change all four to keep the wording even.
const model::LANGModel FMS_CHAT_FRAM::AS_022{u""_s, u"主持人離線"_s, u"主持人未联机"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_023{u""_s, u"主持人離線"_s, u"主持人未联机"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_024{u""_s, u"主持人離線"_s, u"主持人未联机"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_025{u""_s, u"主持人離線"_s, u"主持人未联机"_s};
// No host has been chosen yet, which is a different case from a chosen host who is offline
// (AS_022). Here the user has to pick someone; there, picking the same host again would not help.
const model::LANGModel FMS_CHAT_FRAM::AS_026{u""_s, u"尚未選擇主持人!"_s, u"尚未选择主持人!"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_027{u""_s, u"主持人視訊準備中"_s, u"主持人视讯准备中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_028A{u""_s, u"主持人: "_s, u"主持人: "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_028B{u""_s, u"連線中"_s, u"联机中"_s};
// States who may start a paid mode: both one-to-one and one-to-many have to be started by the
// member, not by the host. The text only explains the rule and does nothing to enforce it.
const model::LANGModel FMS_CHAT_FRAM::AS_029{u""_s,
                                             u"主持人不可以啟動[一對一]及[一對多]必需由會員啟動"_s,
                                             u"主持人不可以启动[一对一]及[一对多]必需由会员启动"_s};
// One text for each paid mode when the points do not suffice, one-to-many here and one-to-one in
// AS_031. The square brackets are part of the text and set off the mode's name, which AS_001 and
// AS_002 hold without brackets.
const model::LANGModel FMS_CHAT_FRAM::AS_030{u""_s, u"您的點數不足無法[一對多]請購買點數"_s,
                                             u"您的点数不足无法[一对多]请购买点数"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_031{u""_s, u"您的點數不足無法使用[一對一]請購買點數"_s,
                                             u"您的点数不足无法使用[一对一]请购买点数"_s};
// The two modes exclude each other: a running one-to-one with the host has to be stopped before
// one-to-many can start. The text names both in that order, so it does not fit the opposite
// switch.
const model::LANGModel FMS_CHAT_FRAM::AS_032{
    u""_s, u"目前正和主持人[一對一]~請先停止[一對一]才能啟動[一對多]"_s,
    u"目前正和主持人[一对一]~请先停止[一对一]才能启动[一对多]"_s};
// AS_033 and AS_034 blame the host's missing connection and speak of one-to-one; AS_035 to AS_038
// blame the system's own connection and speak of one-to-many. Exchanging them would name both the
// wrong cause and the wrong mode.
const model::LANGModel FMS_CHAT_FRAM::AS_033{u""_s, u"主持人未連線不可以啟動[一對一]"_s,
                                             u"主持人未联机不可以启动[一对一]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_034{u""_s, u"主持人未連線不可以啟動[一對一]"_s,
                                             u"主持人未联机不可以启动[一对一]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_035{u""_s, u"系統尚未連線不可以啟動[一對多]"_s,
                                             u"系统尚未联机不可以启动[一对多]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_036{u""_s, u"系統尚未連線不可以啟動[一對多]"_s,
                                             u"系统尚未联机不可以启动[一对多]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_037{u""_s, u"系統尚未連線不可以啟動[一對多]"_s,
                                             u"系统尚未联机不可以启动[一对多]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_038{u""_s, u"系統尚未連線不可以啟動[一對多]"_s,
                                             u"系统尚未联机不可以启动[一对多]"_s};
// Both texts ask for a login first and differ in the mode they name, one-to-many here and
// one-to-one in AS_040. They concern login alone; lack of points has its own texts, AS_030 and
// AS_031.
const model::LANGModel FMS_CHAT_FRAM::AS_039{u""_s, u"請先登入才能使用[一對多]"_s,
                                             u"请先登入才能使用[一对多]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_040{u""_s, u"請先登入才能使用[一對一]"_s,
                                             u"请先登入才能使用[一对一]"_s};
// What has to be paid for goes between the halves, with a space on either side. AS_041B stops at
// "only then may you", whereas AS_042B goes on to name the action, uploading one's own video.
const model::LANGModel FMS_CHAT_FRAM::AS_041A{u""_s, u"您必需付費 "_s, u"您必需付费 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_041B{u""_s, u" 才可以"_s, u" 才可以"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_042A{u""_s, u"您必需付費 "_s, u"您必需付费 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_042B{u""_s, u" 才可以上傳自己的視訊"_s,
                                              u" 才可以上傳自己的視訊"_s};
// Login still in progress, in two objects with equal text. It is a passing state: AS_048 reports
// the completed login, and AS_051 onwards give the reasons for a failed one.
const model::LANGModel FMS_CHAT_FRAM::AS_043{u""_s, u"會員正在登入系統中.."_s,
                                             u"会员正在登入系统中.."_s};
const model::LANGModel FMS_CHAT_FRAM::AS_044{u""_s, u"會員正在登入系統中.."_s,
                                             u"会员正在登入系统中.."_s};
// AS_045, AS_046 and AS_047 are three equal pairs, "waiting for host ... to reply". The name goes
// between the spaces, as in 等候主持人 Amy 回應. A new wording has to be made in all six halves.
const model::LANGModel FMS_CHAT_FRAM::AS_045A{u""_s, u"等候主持人 "_s, u"等候主持人 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_045B{u""_s, u" 回應"_s, u" 回应"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_046A{u""_s, u"等候主持人 "_s, u"等候主持人 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_046B{u""_s, u" 回應"_s, u" 回应"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_047A{u""_s, u"等候主持人 "_s, u"等候主持人 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_047B{u""_s, u" 回應"_s, u" 回应"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_048{u""_s, u"會員登入完成"_s, u"会员登入完成"_s};
// Tells the user that the system itself starts one-to-one with the host, without a press of the
// button; AS_050 says so for one-to-many. Keep the word for "automatically", or the start looks
// like something the user did.
const model::LANGModel FMS_CHAT_FRAM::AS_049{u""_s, u"系統自動啟動與主持人[一對一]連線"_s,
                                             u"系统自动启动与主持人[一对一]联机"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_050{u""_s, u"系統自動啟動與主持人[一對多]"_s,
                                             u"系统自动启动与主持人[一对多]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_051{u""_s, u"會員登入失敗：帳號密碼錯誤請重新輸入。"_s,
                                             u"会员登入失败：账号密码错误请重新输入。"_s};
// Says only that the person is not a member. Unlike its neighbours it does not speak of a failed
// login, so it is no replacement for AS_051, which asks for the account and password again.
const model::LANGModel FMS_CHAT_FRAM::AS_052{u""_s, u"非會員 。"_s, u"非会员 。"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_053{u""_s, u"會員登入失敗：帳號重覆登入"_s,
                                             u"会员登入失败：账号重复登入"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_054{u""_s,
                                             u"會員登入失敗：〔匿稱重覆〕請重新進入聊天室包廂。"_s,
                                             u"会员登入失败：〔匿称重复〕请重新进入聊天室包厢。"_s};
// AS_055A and AS_056A are equal, and the reason stands in the second half: duplicate in AS_055B,
// wrong in AS_056B. With 12 the first pair reads 〔連線編號 12 重覆〕.
const model::LANGModel FMS_CHAT_FRAM::AS_055A{u""_s, u"會員登入失敗：〔連線編號 "_s,
                                              u"会员登入失败：〔联机编号 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_055B{u""_s, u" 重覆〕請重新進入聊天室包廂。"_s,
                                              u" 重复〕请重新进入聊天室包厢。"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_056A{u""_s, u"會員登入失敗：〔連線編號 "_s,
                                              u"会员登入失败：〔联机编号 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_056B{u""_s, u" 錯誤〕請重新進入聊天室包廂。"_s,
                                              u" 错误〕请重新进入聊天室包厢。"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_057A{u""_s, u"登入失敗：〔線上人數已達"_s,
                                              u"登入失败：〔在线人数已达"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_057B{u""_s, u"人限制〕請重新進入聊天室包廂。"_s,
                                              u"人限制〕请重新进入聊天室包厢。"_s};
// Announces the moment when free text chat begins, while AS_059 merely names the mode. A text
// shown for as long as the mode lasts should be the second, since "begins" is true only once.
const model::LANGModel FMS_CHAT_FRAM::AS_058{u""_s, u"免費文字聊天開始"_s, u"免费文字聊天开始"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_059{u""_s, u"免費文字聊天"_s, u"免费文字聊天"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_060{u""_s, u"免費視訊開啟"_s, u"免费视讯开启"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_061{u""_s, u"免費視訊開啟"_s, u"免费视讯开启"_s};
// Gives the event and its cause together: free video is closed because the host is busy in
// one-to-one. AS_063 has the cause alone, in the same words as AS_077, AS_078, AS_079 and AS_126.
const model::LANGModel FMS_CHAT_FRAM::AS_062{u""_s, u"免費視訊關閉([一對一]忙線中)"_s,
                                             u"免费视讯关闭([一对一]忙线中)"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_063{u""_s, u"[一對一]忙線中"_s, u"[一对一]忙线中"_s};
// Four pieces around three values, in this order: the host, the zone changed to, and what the user
// has to start in order to connect. The order is fixed by the grammar, so swapped values still
// give a sentence, but a false one.
const model::LANGModel FMS_CHAT_FRAM::AS_064A{u""_s, u"免費視訊關閉(主持人 "_s,
                                              u"免费视讯关闭(主持人 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_064B{u""_s, u" 切換頻道為 "_s, u" 切换频道为 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_064C{u""_s, u" 區!您必需啟動 "_s, u" 区!您必需启动 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_064D{u""_s, u" 才能和主持人連線!"_s,
                                              u" 才能和主持人联机!"_s};
// Begins with a closing bracket, so it needs a text in front that opens one. The seconds go before
// AS_065B: with 10 the end reads 視訊將在 10 秒後自動開啟!, the video will open by itself in 10 seconds.
const model::LANGModel FMS_CHAT_FRAM::AS_065A{u""_s, u"] 免費視訊準備中請稍候!視訊將在 "_s,
                                              u"] 免费视讯准备中请稍候!视讯将在 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_065B{u""_s, u" 秒後自動開啟!"_s, u" 秒后自动开启!"_s};
// One-to-many has been asked for but the host has not answered. Nothing is charged yet by these
// words; AS_068 is the one that announces the start of charging, so the two must not be shown in
// each other's place.
const model::LANGModel FMS_CHAT_FRAM::AS_066{u""_s, u"[一對多]啟動等待主持人回應"_s,
                                             u"[一对多]启动等待主持人回应"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_067{u""_s, u"[一對多]啟動等待主持人回應"_s,
                                             u"[一对多]启动等待主持人回应"_s};
// Two facts in one text: the host has agreed, and charging begins now. AS_069 only says that
// one-to-many has begun, so it can't stand in where the user has to learn about the cost.
const model::LANGModel FMS_CHAT_FRAM::AS_068{u""_s, u"主持人同意啟動[一對多]開始計費"_s,
                                             u"主持人同意启动[一对多]开始计费"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_069{u""_s, u"[一對多]開始"_s, u"[一对多]开始"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_070{u""_s, u"[一對多]結束"_s, u"[一对多]结束"_s};
// Four pieces around three values: the host, the zone changed to, and the seconds left. With 30
// the end says that one-to-many closes after 30 seconds. The middle piece also tells that charging
// has stopped, which must stay ahead of the countdown.
const model::LANGModel FMS_CHAT_FRAM::AS_071A{u""_s, u"[一對多]切換 主持人 "_s,
                                              u"[一对多]切换 主持人 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_071B{u""_s, u" 切換 "_s, u" 切换 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_071C{u""_s, u"區，停止[一對多]計費!!將在 "_s,
                                              u"区，停止[一对多]计费!!将在 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_071D{u""_s, u" 秒後您會關閉[一對多]!)"_s,
                                              u" 秒后您会关闭[一对多]!)"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_072{u""_s, u"[一對多]忙線中"_s, u"[一对多]忙线"_s};
// A host busy in one-to-many can still be joined, by starting the paid mode oneself, and the text
// says so. The one-to-one busy texts offer no such way in, so this one does not fit them.
const model::LANGModel FMS_CHAT_FRAM::AS_073{
    u""_s, u"[一對多]忙線中您必需啟動[一對多]付費才能和主持人視訊"_s,
    u"[一对多]忙线中您必需启动[一对多]付费才能和主持人视讯"_s};
// The one-to-one counterpart of AS_066: started, and waiting for the host's reply. A refusal is
// worded in AS_080, which covers both modes with a single text.
const model::LANGModel FMS_CHAT_FRAM::AS_074{u""_s, u"[一對一]啟動等待主持人回應"_s,
                                             u"[一对一]启动等待主持人回应"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_075{u""_s, u"一對一]開始"_s, u"一对一]开始"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_076{u""_s, u"[一對一]結束"_s, u"[一对一]结束"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_077{u""_s, u"[一對一]忙線中"_s, u"[一对一]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_078{u""_s, u"[一對一]忙線中"_s, u"[一对一]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_079{u""_s, u"[一對一]忙線中"_s, u"[一对一]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_080{u""_s, u"主持人不同意和你[一對一]或[一對多]"_s,
                                             u"主持人不同意和你[一对一]或[一对多]"_s};
// The traditional text differs from AS_114 by one character, but the simplified texts of the two
// are identical. Code that compared shown texts could not tell them apart in simplified Chinese.
const model::LANGModel FMS_CHAT_FRAM::AS_081{u""_s, u"主持人在線上"_s, u"主持人在线"_s};
// More than a status: the second half warns that the user will be logged out of the room
// automatically and should invite another host. AS_020B only states that the host is offline, so
// it carries no such warning.
const model::LANGModel FMS_CHAT_FRAM::AS_082A{u""_s, u"主持人 "_s, u"主持人 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_082B{
    u""_s, u" 離線，系統將自動登出包廂，請重新邀請其他主持人!"_s,
    u" 脱机，系统将自动注销包厢，请重新邀请其他主持人!"_s};
// The value between the halves is set off by spaces, here and in AS_084. AS_095, AS_096, AS_098
// and AS_099 have no spaces at the join, so moving a value from one pair to another changes how it
// looks.
const model::LANGModel FMS_CHAT_FRAM::AS_083A{u""_s, u"您必需付費 "_s, u"您必需付费 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_083B{u""_s, u" 才可以發言"_s, u" 才可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_084A{u""_s, u"您必需付費 "_s, u"您必需付费 "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_084B{u""_s, u" 才可以發言"_s, u" 才可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_085{u""_s, u"主持人不在線上"_s, u"主持人不在线上"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_086{u""_s, u"主持人不在線上"_s, u"主持人不在线上"_s};
// AS_087 to AS_090 name the host as the busy one, twice for one-to-many and twice for one-to-one.
// AS_125 and AS_126 name only the mode, for places where the host is already clear.
const model::LANGModel FMS_CHAT_FRAM::AS_087{u""_s, u"主持人[一對多]忙線中"_s,
                                             u"主持人[一对多]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_088{u""_s, u"主持人[一對多]忙線中"_s,
                                             u"主持人[一对多]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_089{u""_s, u"主持人[一對一]忙線中"_s,
                                             u"主持人[一对一]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_090{u""_s, u"主持人[一對一]忙線中"_s,
                                             u"主持人[一对一]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_091{u""_s, u"連線完成"_s, u"联机完成"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_092{u""_s, u"連線完成"_s, u"联机完成"_s};
// A price per minute: with 10 the halves give 和主持人[一對多]每分鐘10點, 10 points a minute. AS_127 repeats
// the pair and AS_128 is the one for one-to-one, so take the price and the pair from the same
// mode.
const model::LANGModel FMS_CHAT_FRAM::AS_093A{u""_s, u"和主持人[一對多]每分鐘"_s,
                                              u"和主持人[一对多]每分钟"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_093B{u""_s, u"點"_s, u"点"_s};
// The limit of one message a second is written out in words rather than filled in. If the interval
// the room enforces is changed, both translations have to be changed by hand.
const model::LANGModel FMS_CHAT_FRAM::AS_094{u""_s, u"您發言太頻繁~每一秒鐘只能送出一句發言"_s,
                                             u"您发言太频繁~每一秒钟只能送出一句发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_095A{u""_s, u"您必需付費啟動"_s, u"您必需付费启动"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_095B{u""_s, u"才可以發言"_s, u"才可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_096A{u""_s, u"您必需付費"_s, u"您必需付费"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_096B{u""_s, u"才可以發言"_s, u"才可以发言"_s};
// Paying is not enough here: the host has to accept the invitation and charging has to have begun
// before the user may speak. The AS_095 to AS_099 pairs around it speak of payment alone.
const model::LANGModel FMS_CHAT_FRAM::AS_097{u""_s,
                                             u"您必需等主持人同意你邀請並開始計費才可以發言"_s,
                                             u"您必需等主持人同意你邀请并开始计费才可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_098A{u""_s, u"您必需付費"_s, u"您必需付费"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_098B{u""_s, u"才可以發言"_s, u"才可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_099A{u""_s, u"您必需付費"_s, u"您必需付费"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_099B{u""_s, u"才可以發言"_s, u"才可以发言"_s};
// Asks for a member who has bought points before, which is stricter than AS_101, where being a
// member is enough. A member who never bought points is refused by the first condition and passes
// the second.
const model::LANGModel FMS_CHAT_FRAM::AS_100{u""_s, u"您必需[購買過點數會員]才可以發言"_s,
                                             u"您必需[购买过点数会员]才可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_101{u""_s, u"您必需是[會員]才可以發言"_s,
                                             u"您必需是[会员]才可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_102{u""_s, u"不可以對自己發言"_s, u"不可以对自己发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_103{u""_s, u"您的對象不在線上"_s, u"您的对象不在在线"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_104{u""_s, u"發言不當被請出聊天室"_s,
                                             u"发言不当被请出聊天室"_s};
// Asks for another name and a new login. AS_015 and AS_054 also concern a duplicate name but tell
// the user to enter the room again, so the advice differs although the cause is the same.
const model::LANGModel FMS_CHAT_FRAM::AS_105{u""_s, u"名字重覆~請更改名字重新登入"_s,
                                             u"名字重复~请更改名字重新登入"_s};
// AS_106 to AS_112 are the zone banners. The outer brackets and the spaces inside them belong to
// the literals, so a caller that added its own would double them; AS_108 and AS_110 hold the
// mode's brackets within the outer pair.
const model::LANGModel FMS_CHAT_FRAM::AS_106{u""_s, u"[ 免費聊天區 ]"_s, u"[ 免费聊天区 ]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_107{u""_s, u"[ 聊天區 ]"_s, u"[ 聊天区 ]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_108{u""_s, u"[ 免費[一對多]區 ]"_s,
                                             u"[ 免费[一对多]区 ]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_109{u""_s, u"[ 免費視訊區 ]"_s, u"[ 免费视讯区 ]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_110{u""_s, u"[ [一對多]區 ]"_s, u"[ [一对多]区 ]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_111{u""_s, u"[ VIP一對一視訊區 ]"_s,
                                             u"[ VIP一对一视讯区 ]"_s};
// The two spaces after the closing bracket are part of both translations, unlike in the other zone
// banners. An editor or script that trims literals would alter the distance to whatever follows.
const model::LANGModel FMS_CHAT_FRAM::AS_112{u""_s, u"[ 一對一視訊區 ]  "_s,
                                             u"[ 一对一视讯区 ]  "_s};
const model::LANGModel FMS_CHAT_FRAM::AS_113{u""_s, u"連線完成"_s, u"联机完成"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_114{u""_s, u"主持人在線"_s, u"主持人在线"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_115{u""_s, u"無人付費"_s, u"无人付费"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_116{u""_s, u"[一對多]"_s, u"[一对多]"_s};
// AS_117 equals AS_123, and AS_119 equals AS_124. Each is a separate object, so renaming a kind of
// video here leaves its twin with the old name.
const model::LANGModel FMS_CHAT_FRAM::AS_117{u""_s, u"一對一視訊"_s, u"一对一视讯"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_118{u""_s, u"免費一對多視訊"_s, u"免费一对多视讯"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_119{u""_s, u"免費視訊"_s, u"免费视讯"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_120{u""_s, u"主持人免費一對多視訊準備中請稍候"_s,
                                             u"主持人免费一对多视讯准备中请稍候"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_121{u""_s, u"主持人免費視訊準備中請稍候"_s,
                                             u"主持人免费视讯准备中请稍候"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_122{u""_s, u"一對多視訊"_s, u"一对多视讯"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_123{u""_s, u"一對一視訊"_s, u"一对一视讯"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_124{u""_s, u"免費視訊"_s, u"免费视讯"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_125{u""_s, u"[一對多]忙線中"_s, u"[一对多]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_126{u""_s, u"[一對一]忙線中"_s, u"[一对一]忙线中"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_127A{u""_s, u"和主持人[一對多]每分鐘"_s,
                                              u"和主持人[一对多]每分钟"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_127B{u""_s, u"點"_s, u"点"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_128A{u""_s, u"和主持人[一對一]每分鐘"_s,
                                              u"和主持人[一对一]每分钟"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_128B{u""_s, u"點"_s, u"点"_s};
// Login is asked for before buying points here, before the favourites in AS_130 and before the
// other functions in AS_141. Each names its own function, so a new gated function needs a text of
// its own.
const model::LANGModel FMS_CHAT_FRAM::AS_129{u""_s, u"請先登入才能購買點數"_s,
                                             u"请先登入才能购买点数"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_130{u""_s, u"請先登入會員才能使用[我的最愛]"_s,
                                             u"请先登入会员才能使用[我的最爱]"_s};
// The points spent go between the halves, as in 消費:50點, and the points left do the same in AS_132.
// MXML_012 and MXML_013 are longer labels with the figure 0 already inside, so they are complete
// without a value.
const model::LANGModel FMS_CHAT_FRAM::AS_131A{u""_s, u"消費:"_s, u"消费:"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_131B{u""_s, u"點"_s, u"点"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_132A{u""_s, u"剩餘:"_s, u"剩余:"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_132B{u""_s, u"點"_s, u"点"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_133{u""_s, u"系統連線中.."_s, u"系统联机中.."_s};
const model::LANGModel FMS_CHAT_FRAM::AS_134{u""_s, u"系統連線中.."_s, u"系统联机中.."_s};
// The 15 minutes are fixed in the words of both translations. Changing the idle time elsewhere
// does not change them, so the text would then tell the user a wrong time.
const model::LANGModel FMS_CHAT_FRAM::AS_135{u""_s, u"您已經15分鐘沒有動作系統自動進入[選單]"_s,
                                             u"您已经15分钟没有动作系统自动进入[选单]"_s};
// Sending one's own picture needs a paid one-to-one; AS_137 says the same of one's own sound.
// Since the two can be refused separately, each names only what was refused.
const model::LANGModel FMS_CHAT_FRAM::AS_136{u""_s, u"您必須付費[一對一]才可以上傳自己的[視訊]"_s,
                                             u"您必须付费[一对一]才可以上传自己的[视讯]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_137{u""_s, u"您必須付費[一對一]才可以上傳自己的[聲音]"_s,
                                             u"您必须付费[一对一]才可以上传自己的[声音]"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_138{u""_s, u"加入我的最愛完成!"_s, u"加入我的最爱完成!"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_139{u""_s, u"加入我的最愛失敗!"_s, u"加入我的最爱失败!"_s};
// Speaking is refused because the connection is not complete yet, not for want of membership or
// payment as in AS_095 to AS_101. The user only has to wait.
const model::LANGModel FMS_CHAT_FRAM::AS_140{u""_s, u"尚未連線完成不可以發言"_s,
                                             u"尚未连线完成不可以发言"_s};
const model::LANGModel FMS_CHAT_FRAM::AS_141{u""_s, u"請先登入會員才能使用[其他功能]"_s,
                                             u"请先登入会员才能使用[其他功能]"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_001{u""_s, u"主持人列表"_s, u"主持人列表"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_002{u""_s, u"一對多"_s, u"一对多"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_003{u""_s, u"一對一"_s, u"一对一"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_004{u""_s, u"系統載入中.."_s, u"系统加载中.."_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_005{u""_s, u"一對一忙線中.."_s, u"一对一忙线中.."_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_006{u""_s, u"我的最愛"_s, u"我的最爱"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_007{u""_s, u"其他功能"_s, u"其他功能"_s};
// The stop labels come twice: MXML_008 equals MXML_010, and MXML_009 equals MXML_011. They are the
// counterparts of MXML_002 and MXML_003, so a renamed mode touches six labels.
const model::LANGModel FMS_CHAT_FRAM::MXML_008{u""_s, u"停止一對多"_s, u"停止一对多"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_009{u""_s, u"停止一對一"_s, u"停止一对一"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_010{u""_s, u"停止一對多"_s, u"停止一对多"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_011{u""_s, u"停止一對一"_s, u"停止一对一"_s};
// The 0 is part of the text, so this label and MXML_013 are right only before a balance is known
// or while it is zero. Any other amount needs the whole text replaced.
const model::LANGModel FMS_CHAT_FRAM::MXML_012{u""_s, u"消費點數:0點"_s, u"消费点数:0点"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_013{u""_s, u"剩餘點數:0點"_s, u"剩余点数:0点"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_014{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_015{u""_s, u"系統連線中請稍後...."_s,
                                               u"系统联机中请稍后...."_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_016{u""_s, u"發言"_s, u"发言"_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_017{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_018{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_019{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::MXML_020{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_001{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_002{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_003{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_004{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_005{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_006{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_007{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_008{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_009{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_010{u""_s, u""_s, u""_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_011{u""_s, u"訊息"_s, u"讯息"_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_012{u""_s, u"選擇其他主持人"_s, u"选择其他主持人"_s};
// The suffix _PAY is the same in both scripts and is the only difference from COMP_011.
// Translating or dropping it would make the two labels alike.
const model::LANGModel FMS_CHAT_FRAM::COMP_013{u""_s, u"訊息_PAY"_s, u"讯息_PAY"_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_014{u""_s, u"付費進入包廂"_s, u"付费进入包厢"_s};
const model::LANGModel FMS_CHAT_FRAM::COMP_015{u""_s, u"選擇其他主持人"_s, u"选择其他主持人"_s};

} // namespace views
