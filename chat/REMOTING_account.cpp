// The account requests: sign-in, member-data reload, registration, password, display name and
// contact changes, password recovery.
#include "chat/REMOTING.h"
#include "chat/remoting_answers.h"
#include "chat/remoting_call.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"

namespace chat {

using namespace Qt::StringLiterals;
using namespace answers;
using model::Model;
using model::UserModel;
using runtime::Value;

namespace {

// This text is both the ACTION of a sign-in and the CHK mark of its success. UID_LOAD and
// UID_UPDATE test their CHK against it as well, so a change here reaches all three requests.
const QString kSignedIn = u"UID_LOGON"_s;

// A refused sign-in, reload or registration leaves a guest behind.
void makeGuest(UserModel& user, bool resetTotalPay) {
    // Only the identity and standing are reset; the name, password and contact fields keep what
    // they held.
    user.U_ID = u""_s;
    user.UP2_AC = 0;
    // Sign-in and registration pass true. The reload passes false and so keeps the total of an
    // earlier sign-in, which its success branch does not write either.
    if (resetTotalPay)
        user.TOTAL_PAY = 0;
    user.LEVEL = u"0"_s;
    user.LTYPE = u"U"_s;
}

} // namespace

// USER and FMS are filled from the answer before ACT_101 or ACT_102 is raised, so a listener reads
// the new state. A call that gets no answer leaves both untouched and only raises its failure key.
void REMOTING::UID_LOGON(const QString& account, const QString& password) {
    DEV(u"UID_LOGON"_s);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [user = USER, fms = FMS](const Value& answer) {
        // An answer to some other action is dropped without any event.
        if (!equalsText(answer[u"ACTION"_s], kSignedIn))
            return;
        if (!equalsText(answer[u"SID"_s], u""_s)) {
            takeUnescapedWhenPresent(user->NICKNAME, answer[u"NICKNAME"_s]);
            takeUnescapedWhenPresent(user->UIDPASSWORD, answer[u"PASSWORD"_s]);
            takeUnescapedWhenPresent(user->NAME, answer[u"NAME"_s]);
            takeTextWhenPresent(user->SEX, answer[u"SEX"_s]);
        }
        takeUnescapedWhenPresent(fms->CONNECT_ID, answer[u"CONNECT_ID"_s]);
        takeUnescapedWhenPresent(fms->MODE, answer[u"MODE"_s]);
        // The numbering shifts by four: PAY1 goes to PAY5, PAY2 to PAY6 and PAY3 to PAY7. These
        // are written before the sign-in is judged, so a refused one updates them too.
        fms->PAY5 = answer[u"PAY1"_s].asNumber();
        fms->PAY6 = answer[u"PAY2"_s].asNumber();
        fms->PAY7 = answer[u"PAY3"_s].asNumber();
        const bool signedIn = equalsText(answer[u"CHK"_s], kSignedIn);
        if (!equalsText(answer[u"U_ID"_s], u""_s) && signedIn) {
            user->U_ID = answer[u"U_ID"_s].asText();
            user->UP2_AC = answer[u"AC"_s].asNumber();
            user->TOTAL_PAY = answer[u"TOTAL_PAY"_s].asNumber();
            user->LEVEL = answer[u"LEVEL"_s].asText();
            user->LTYPE = u"UU"_s;
        } else {
            makeGuest(*user, true);
        }
        user->IP = answer[u"IP"_s].asText();
        if (signedIn)
            raise(Model::ACT_101, user->NAME);
        else
            raise(Model::ACT_102);
    };
    roads.fault = [] { raise(Model::ACT_102); };
    roads.callFailed = [] { raise(Model::NET_102); };
    // Assignment copies the handler held at this moment, so callFailed and fault must be set
    // before the lines that reuse them.
    roads.securityError = roads.callFailed;
    roads.setUpError = roads.fault;
    send({gateway(kAppGateway),
          kMainService,
          {account, password, FMS->CONNECT_ID, kSignedIn, USER->LTYPE, USER->SID, USER->FID,
           FMS->AID}},
         std::move(roads));
}

// A fault answer and a failed set-up raise ACT_102 like every other failure of the reload, so
// the screen that waits is told.
void REMOTING::UID_LOAD(const QString& account, const QString& password) {
    // Works like the sign-in but answers with ACT_110 on success, and it leaves FMS, the nickname
    // and the stored password alone.
    DEV(u"UID_LOAD"_s);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [user = USER](const Value& answer) {
        if (!equalsText(answer[u"ACTION"_s], u"UID_LOAD"_s))
            return;
        const bool signedIn = equalsText(answer[u"CHK"_s], kSignedIn);
        if (signedIn) {
            takeTextWhenPresent(user->U_ID, answer[u"U_ID"_s]);
            takeUnescapedWhenPresent(user->NAME, answer[u"NAME"_s]);
            takeTextWhenPresent(user->SEX, answer[u"SEX"_s]);
            takeTextWhenPresent(user->EMAIL, answer[u"EMAIL"_s]);
            takeTextWhenPresent(user->TEL, answer[u"TEL"_s]);
            user->UP2_AC = answer[u"AC"_s].asNumber();
            user->LEVEL = answer[u"LEVEL"_s].asText();
            user->LTYPE = u"UU"_s;
        } else {
            makeGuest(*user, false);
        }
        user->IP = answer[u"IP"_s].asText();
        raise(signedIn ? Model::ACT_110 : Model::ACT_102);
    };
    roads.fault = [] { raise(Model::ACT_102); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    // Five empty texts fill the unused places, which gives nine arguments: the same count that
    // sendArrayRequest sends to this service.
    send({gateway(kAppGateway),
          kAccountService,
          {u"UID_LOAD"_s, account, password, u""_s, u""_s, u""_s, u""_s, u""_s, USER->FID}},
         std::move(roads));
}

// The five requests that send the account request array.
struct REMOTING::ArrayRequest {
    // Sent as the first argument and then compared with the ACTION of the answer.
    QString action;
    QString successCheck; // the CHK of a success
    QString success;
    // Raised for an input that is no array, a refusal, a fault and every failure of the call; what
    // it carries differs by case.
    QString failure;
    // Written before the success test; then on success only. `sent` is the array as it was
    // when the request was made.
    std::function<void(const Value& answer, UserModel& user)> beforeTest;
    std::function<void(const Value& answer, UserModel& user, const QList<Value>& sent)> onSuccess;
    // Runs only when an answer to this action fails the CHK test. A fault or a lost call does not
    // reach it, so a broken connection never turns a member into a guest.
    std::function<void(UserModel& user)> onRefusal;
    // The name is read after onSuccess has run, so the event carries the one just written.
    bool successCarriesName = false;
};

// The three callbacks stay empty here, and sendArrayRequest skips an empty one, so a request sets
// just those it needs.
REMOTING::ArrayRequest REMOTING::arrayRequest(const QString& action, const QString& successCheck,
                                              const QString& success, const QString& failure) {
    ArrayRequest request;
    request.action = action;
    request.successCheck = successCheck;
    request.success = success;
    request.failure = failure;
    return request;
}

void REMOTING::sendArrayRequest(const ArrayRequest& request, const Value& array) {
    DEV(request.action);
    if (!gatesOpen())
        return;
    // Unlike a closed gate, which returns without an event from here, this case tells the waiting
    // screen.
    if (!array.isArray()) { // nothing to read the elements from: the request cannot be sent
        raise(request.failure);
        return;
    }
    // The service gets exactly seven elements; those from index 7 on are ignored.
    QList<Value> sent;
    for (int i = 0; i < 7; ++i)
        sent << array.at(i);

    CallRoads roads;
    // The request is captured by value because the caller's local ArrayRequest is gone by the time
    // the answer comes.
    roads.answer = [request, sent, user = USER](const Value& answer) {
        if (!equalsText(answer[u"ACTION"_s], request.action))
            return;
        if (request.beforeTest)
            request.beforeTest(answer, *user);
        // The callback comes before the event on both branches, so USER is already up to date when
        // a listener runs.
        if (equalsText(answer[u"CHK"_s], request.successCheck)) {
            if (request.onSuccess)
                request.onSuccess(answer, *user, sent);
            raise(request.success, request.successCarriesName ? Value(user->NAME) : Value::null());
        } else {
            if (request.onRefusal)
                request.onRefusal(*user);
            raise(request.failure, answer[u"ERR"_s]);
        }
    };
    // The value carried tells the failures apart: a fault has "SYS", a refusal has the ERR of the
    // answer, and a failed call has nothing.
    roads.fault = [failure = request.failure] { raise(failure, u"SYS"_s); };
    roads.callFailed = [failure = request.failure] { raise(failure); };
    roads.securityError = roads.callFailed;
    roads.setUpError = roads.callFailed;

    // Nine arguments: the action, the seven elements and the FID.
    QList<Value> arguments{request.action};
    arguments << sent << Value(USER->FID);
    send({gateway(kAppGateway), kAccountService, arguments}, std::move(roads));
}

namespace {

// Set as beforeTest, so the address is refreshed by a refusal as well as by a success.
void writeIp(const Value& answer, UserModel& user) {
    user.IP = answer[u"IP"_s].asText();
}

} // namespace

// A successful registration also signs the user in: USER takes the new identity and the member
// type "UU". A refusal leaves a guest, even if a member was signed in before.
void REMOTING::UID_REG(const Value& array) {
    ArrayRequest request =
        arrayRequest(u"UID_REG"_s, u"UID_REG_OK"_s, Model::ACT_107, Model::ACT_108);
    request.beforeTest = writeIp;
    request.onSuccess = [](const Value& answer, UserModel& user, const QList<Value>&) {
        user.U_ID = answer[u"U_ID"_s].asText();
        takeUnescapedWhenPresent(user.NICKNAME, answer[u"NICKNAME"_s]);
        takeUnescapedWhenPresent(user.UIDPASSWORD, answer[u"UIDPASSWORD"_s]);
        takeUnescapedWhenPresent(user.NAME, answer[u"NAME"_s]);
        takeTextWhenPresent(user.SEX, answer[u"SEX"_s]);
        takeTextWhenPresent(user.EMAIL, answer[u"EMAIL"_s]);
        takeTextWhenPresent(user.TEL, answer[u"TEL"_s]);
        // These three are fixed starting values, not read from the answer. TOTAL_PAY is not
        // written on success.
        user.UP2_AC = 0;
        user.LEVEL = u"1"_s;
        user.LTYPE = u"UU"_s;
    };
    request.onRefusal = [](UserModel& user) { makeGuest(user, true); };
    request.successCarriesName = true;
    sendArrayRequest(request, array);
}

// When the service does not send the password back, the new password the request sent is the
// one in force: keeping the old one would fail every later request that sends it.
void REMOTING::UID_UPDATE_PASSWORD(const Value& array) {
    ArrayRequest request = arrayRequest(u"UID_UPDATE_PASSWORD"_s, u"UID_UPDATE_PASSWORD_OK"_s,
                                        Model::ACT_122, Model::ACT_123);
    request.onSuccess = [](const Value& answer, UserModel& user, const QList<Value>& sent) {
        const Value returned = answer[u"PASSWORD"_s];
        // The caller must put the new password at index 2 of its array, the third element. It is
        // used when the returned value counts as false.
        user.UIDPASSWORD = returned.toBoolean() ? unescapedText(returned) : sent.at(2).asText();
    };
    sendArrayRequest(request, array);
}

// A refusal changes only the IP; the old name and sex stay in force.
void REMOTING::UID_UPDATE_NAME(const Value& array) {
    ArrayRequest request =
        arrayRequest(u"UID_UPDATE_NAME"_s, u"UID_UPDATE_NAME_OK"_s, Model::ACT_120, Model::ACT_121);
    request.beforeTest = writeIp;
    request.onSuccess = [](const Value& answer, UserModel& user, const QList<Value>&) {
        takeUnescapedWhenPresent(user.NAME, answer[u"NAME"_s]);
        takeTextWhenPresent(user.SEX, answer[u"SEX"_s]);
    };
    sendArrayRequest(request, array);
}

// The contact change succeeds on the sign-in marker, not on its own action's "_OK".
void REMOTING::UID_UPDATE(const Value& array) {
    ArrayRequest request = arrayRequest(u"UID_UPDATE"_s, kSignedIn, Model::ACT_124, Model::ACT_125);
    request.beforeTest = writeIp;
    request.onSuccess = [](const Value& answer, UserModel& user, const QList<Value>&) {
        takeTextWhenPresent(user.EMAIL, answer[u"EMAIL"_s]);
        takeTextWhenPresent(user.TEL, answer[u"TEL"_s]);
    };
    sendArrayRequest(request, array);
}

// With no callbacks set, nothing in USER changes; the outcome is told by the event alone, and a
// refusal carries its ERR.
void REMOTING::UID_PASSWORD(const Value& array) {
    sendArrayRequest(
        arrayRequest(u"UID_PASSWORD"_s, u"UID_PASSWORD_OK"_s, Model::ACT_130, Model::ACT_131),
        array);
}

} // namespace chat
