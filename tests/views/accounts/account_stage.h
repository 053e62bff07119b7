#pragma once

// The account screens inside the started client (home_stage.h): against the devservice gateway
// with the demo's web services, the account store on the private secret service, on the manual
// clock. A form is shown by its command, typed into as a user types (its input rules apply),
// tapped where a finger would tap, and its notices confirmed with their button.
#include "app/splash_screen.h"
#include "comps/ALERT1_MSG.h"
#include "comps/MobileLoading.h"
#include "runtime/storage/credential_store.h"
#include "ui/text/label.h"
#include "ui/text/text_field.h"
#include "ui/text/text_input.h"

#include "tests/support/tap.h"
#include "tests/views_web/home_stage.h"

#include <QDir>

namespace account_test {

using namespace home_test;
using comps::Comp;

inline QString chars(int n, char16_t c = u'a') {
    return QString(n, QChar(c));
}

class AccountStage : public HomeStage {
protected:
    // Starts the client as HomeStage does, and lets the splash screen go: it lies over every
    // screen for its first second.
    void start() {
        HomeStage::start();
        clock.advance(app::SplashScreen::kMinimumDisplayMs);
        ASSERT_TRUE(waitUntil([this] {
            const auto* splash = app->findChild<app::SplashScreen*>();
            return !splash || !splash->isVisible();
        }));
    }
    // As HomeStage::startQuietly, after this class's start.
    void startQuietly() {
        start();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(probeAnswered());
        bus.clear();
        gateway.clearCalls();
    }

    // The form of class Form, in whichever navigator holds it; null until it is made.
    template <class Form>
    Form* form() const {
        for (int n = 1; n <= 17; ++n) {
            ui::ViewNavigator* navigator = home()->navigatorAt(n);
            if (auto* f = navigator ? qobject_cast<Form*>(navigator->activeView()) : nullptr)
                return f;
        }
        return nullptr;
    }

    // Raises `command` and waits until the form of class Form is made and on show.
    template <class Form>
    Form* show(const QString& command, const Value& value = Value::null()) {
        Model::setValue(command, value);
        EXPECT_TRUE(waitUntil([this] {
            Form* f = form<Form>();
            return f && f->isCreationComplete() && f->isVisible();
        }));
        app->validateNow();
        return form<Form>();
    }

    // Replaces what the input holds by `text`, typed (or pasted) as the user would.
    void type(ui::TextInput* input, const QString& text) {
        ASSERT_TRUE(input && input->textDisplay());
        input->textDisplay()->clear();
        input->textDisplay()->insertAsUser(text);
    }

    // A finger on the middle of `target`.
    void tapOn(QWidget* target) {
        ASSERT_TRUE(target);
        app->validateNow();
        QWidget* root = target->window();
        const QPoint at = target->mapTo(root, target->rect().center());
        if (qEnvironmentVariableIsSet("ACCOUNT_TAP_DEBUG"))
            qWarning() << "tap" << target << "hits" << tapTarget(root, at) << at;
        tap(root, at);
    }

    // Return on the input's keyboard.
    void pressReturn(ui::TextInput* input) {
        QTest::keyClick(input->textDisplay(), Qt::Key_Return);
    }

    static bool busy() { return Comp::ML()->isOpen(); }
    static bool noticeOpen() { return Comp::ALERT1()->isOpen(); }
    // The notice's text, or "" when it is closed.
    static QString notice() {
        return Comp::ALERT1()->isOpen() ? Comp::ALERT1()->POP_MSG->text() : QString(u""_s);
    }
    // Confirms the open notice with its button.
    void confirmNotice() {
        ASSERT_TRUE(noticeOpen());
        tapOn(ui::findById<QWidget>(Comp::ALERT1(), u"_ALERT1_MSG_Button1"_s));
        ASSERT_FALSE(noticeOpen());
    }

    // Whether the keyboard focus is (or goes, once the window is active) in `input`.
    bool focusedOn(const ui::TextInput* input) const {
        return input && app->focusWidget() == input->textDisplay();
    }

    // A signed-in member in the records, as a sign-in leaves them.
    static void member(const QString& userId, const QString& account, const QString& password,
                       const QString& name = u"Mei"_s, const QString& sex = u"0"_s) {
        auto& user = *Model::USER;
        user.U_ID = userId;
        user.NICKNAME = account;
        user.UIDPASSWORD = password;
        user.NAME = name;
        user.SEX = sex;
        user.LTYPE = u"UU"_s;
    }

    // The credentials the account store keeps in the secret service (one, once it has stored
    // an account).
    static QList<runtime::Credential> keyringCredentials() {
        const runtime::CredentialStore store(model::kAccountCredentialEntry);
        QList<runtime::Credential> credentials;
        for (const QString& id : store.userIds().value_or(QStringList())) {
            if (const auto credential = store.load(id))
                credentials << *credential;
        }
        return credentials;
    }

    // The window as it is now, saved for a look by eye beside the test program.
    void screenshot(const QString& name) {
        app->validateNow();
        QCoreApplication::processEvents();
        const QString dir = QStringLiteral(ZOVANTE_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(app->grab().save(dir + u'/' + name)) << name.toStdString();
    }

    // The arguments of the last call of `action` the gateway received, as texts ("undefined",
    // "null" for those).
    QStringList argumentsOf(const QString& action) const {
        for (qsizetype i = gateway.calls().size() - 1; i >= 0; --i) {
            const auto& call = gateway.calls()[i];
            if (call.action == action) {
                QStringList texts;
                for (const Value& v : call.arguments)
                    texts << v.toScriptString();
                return texts;
            }
        }
        return {u"(no call)"_s};
    }
};

} // namespace account_test
