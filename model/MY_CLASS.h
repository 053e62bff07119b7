#pragma once

#include "runtime/value.h"

#include <QString>

#include <memory>

namespace model {

class RoomModel;
class UserModel;

// Labels and the client clock. The constructor fills the signed-in user's show slot tables;
// RETURN_SEC is the client's own second count with which host-list rows are stamped and aged;
// the label operations turn a host's or a user's codes into a text or a style key.
class MY_CLASS : public runtime::HostObject {
public:
    // Fills Model::USER's six show tables with new slots, indices 0 to each bound of Model::APP
    // inclusive, and sets the paid-show indices of Model::IN_NS and Model::IN_NS_MIC to null.
    MY_CLASS(std::shared_ptr<UserModel> ownerUser, std::shared_ptr<RoomModel> Room,
             runtime::Value _root);

    // ((Y − 2006) × 365 + M × 31 + D) × 86400 + h × 3600 + m × 60 + s + ms / 1000 of the local
    // date and time (M from 0, D from 1): every year counts 365 days and every month 31, so it
    // counts seconds only within one month. Rows keep its whole seconds.
    static double RETURN_SEC();

    virtual QString RETURN_APAY5(const RoomModel& Room) const;
    virtual QString RETURN_VIEW(const UserModel& user) const;
    virtual QString RETURN_ASEX(const RoomModel& Room) const;
    virtual QString RETURN_LTYPE(const UserModel& user) const;
    virtual QString RETURN_SEX(const UserModel& user) const;
    virtual QString RETURN_CAM(const UserModel& user) const;
    virtual QString RETURN_MIC(const UserModel& user) const;
    // Diagnostics: one trace line of the fifteen arguments.
    virtual void R1_SHOW(const QString& a1, const QString& a2, const QString& a3, const QString& a4,
                         const QString& a5, const QString& a6, const QString& a7, const QString& a8,
                         const QString& a9, const QString& a10, const QString& a11,
                         const QString& a12, const QString& a13, const QString& a14,
                         const QString& a15) const;
    virtual void R2_SHOW(const QString& a1, const QString& a2, const QString& a3, const QString& a4,
                         const QString& a5, const QString& a6, const QString& a7, const QString& a8,
                         const QString& a9, const QString& a10, const QString& a11,
                         const QString& a12, const QString& a13, const QString& a14,
                         const QString& a15) const;

    runtime::Value _root;
    std::shared_ptr<UserModel> ownerUser;
    std::shared_ptr<RoomModel> Room;
};

} // namespace model
