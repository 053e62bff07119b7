#pragma once

#include "runtime/value.h"

#include <QString>

#include <memory>

namespace runtime {
class Camera;
class Microphone;
} // namespace runtime

namespace model {

// The configuration record (`Model::APP`): server and page addresses, edition code, client
// version, platform, camera set-up values and the bounds of the show tables. It also holds the
// shared camera, microphone and camera object. The start-up code writes the build's addresses
// and versions over the defaults.
class AppModel : public runtime::HostObject {
public:
    AppModel();

    QString A_PH_URL;
    QString WEB_URL = QStringLiteral("");
    QString PHP_URL = QStringLiteral("");
    QString PAY_URL = QStringLiteral("");
    QString RULE_URL;
    QString DOC_URL;
    QString USER_CODE = QStringLiteral("TW");
    QString SID = QStringLiteral("");
    QString SERVER_CAM_SIZE = QStringLiteral("320x240");
    QString SERVER_CAM_QUALITY = QStringLiteral("90");
    bool SERVER_CAM_isDeformed = false;
    quint32 SERVER_VIDEO_SIZE = 50;
    QString DEFAULT_VIDEO_MIC = QStringLiteral("");
    QString DEFAULT_VIDEO_CAM = QStringLiteral("");
    quint32 DEFAULT_VIDEO_SLIDER = 50;
    quint32 DEFAULT_VIDEO_FPS = 5;
    quint32 DEFAULT_VIDEO_W = 320;
    quint32 DEFAULT_VIDEO_H = 240;
    quint32 DEFAULT_VIDEO_BANDWIDTH = 327680;
    QString DEFAULT_VIDEO_QUALITY = QStringLiteral("90");
    quint32 DEFAULT_SYSTEM_VOL = 50;
    quint32 DEFAULT_CAM_VOL = 50;
    quint32 DEFAULT_VIDEO_VOL = 50;
    QString SETUP_VIDEO_MIC = QStringLiteral("");
    QString SETUP_VIDEO_CAM = QStringLiteral("");
    quint32 SETUP_VIDEO_SLIDER = 50;
    quint32 SETUP_VIDEO_FPS = 5;
    quint32 SETUP_VIDEO_W = 320;
    quint32 SETUP_VIDEO_H = 240;
    quint32 SETUP_VIDEO_BANDWIDTH = 327680;
    quint32 SETUP_VIDEO_QUALITY = 90;
    quint32 SETUP_SYSTEM_VOL = 50;
    quint32 SETUP_CAM_VOL = 50;
    quint32 SETUP_VIDEO_VOL = 50;
    // Highest slot index of each show table (a bound of 4 gives the slots 0 to 4).
    quint32 CAM_SHOW_MAX = 50;
    quint32 MIC_SHOW_MAX = 50;
    quint32 VIDEO_SHOW_MAX = 4;
    quint32 FMS_DATA_MAX = 4;
    quint32 AUDIO_SHOW_MAX = 4;
    quint32 PAY_SHOW_MAX = 25;
    quint32 PAY_SHOW3_MAX = 3;
    QString CHAT_MODE = QStringLiteral("A");
    QString VIDEO_MODE = QStringLiteral("1");
    QString USER_LIST_MODE = QStringLiteral("A");
    // The devices in use and the camera object. The camera object belongs to the media
    // connection's layer above the model, so the model holds it as a plain host object.
    std::shared_ptr<runtime::Camera> SERVER_CAM;
    std::shared_ptr<runtime::Microphone> SERVER_MIC;
    std::shared_ptr<runtime::HostObject> SERVER_CAMERA;
    quint32 SERVER_CAM_NU = 0;
    quint32 REVEIVE_FPS = 15;
    QString DEFAULT_VER = QStringLiteral("000000");
    QString DEFAULT_VER_TITLE = QStringLiteral("");
    QString DEFAULT_LANG = QStringLiteral("zh_TW");
    QString OS = QStringLiteral("");
    QString OS_VER = QStringLiteral("");
    QString VERSION = QStringLiteral("");
    // The BRISOLA edition offers the abuse report and keeps guests out of the member lists.
    bool isBrisolaEdition() const { return VERSION == u"BRISOLA"; }
};

} // namespace model
