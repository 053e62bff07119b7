#pragma once

#include "devservice/demo/demo_data.h"
#include "devservice/remoting_gateway.h"

#include <functional>

// The demo's web services on the devservice gateway: sign-in and the account requests, the host
// lists, the room-server request, free chat, profiles with gifts, favourites and hosts paid for,
// gifts, reports and the version check, answered from the demo's data in the shapes the client
// reads.
namespace devservice::demo {

class DemoWebServices {
public:
    struct Addresses {
        QString service; // the web-service base, for the update page
        QString photos;  // the photo server's base, for profile photos
    };
    using ViewerCount = std::function<int(const QString& hostId)>;

    DemoWebServices(DemoData& data, const DemoSettings& settings, Addresses addresses,
                    ViewerCount viewers);

    // Installs every handler and the action argument of every service on `gateway`.
    void install(RemotingGateway& gateway);

    // The host-row columns of `hosts` (the host-list answer format); `withListFields` adds the
    // title and the viewer numbers of the all-hosts list.
    runtime::Value hostColumns(const QList<const DemoHost*>& hosts, bool withListFields) const;

private:
    // Accounts (demo_web_accounts.cpp).
    Answer signIn(const RemotingCall& call);
    Answer reload(const RemotingCall& call);
    Answer registerMember(const RemotingCall& call);
    Answer changePassword(const RemotingCall& call);
    Answer changeName(const RemotingCall& call);
    Answer changeContact(const RemotingCall& call);
    Answer recoverPassword(const RemotingCall& call);
    // Hosts (demo_web_hosts.cpp).
    Answer hostList(const RemotingCall& call);
    Answer roomServer(const RemotingCall& call);
    Answer freeChat(const RemotingCall& call);
    Answer profile(const RemotingCall& call);
    Answer version(const RemotingCall& call);
    // Member actions (demo_web_member.cpp).
    Answer addFavourite(const RemotingCall& call);
    Answer removeFavourite(const RemotingCall& call);
    Answer favourites(const RemotingCall& call);
    Answer paidHosts(const RemotingCall& call);
    Answer gift(const RemotingCall& call);
    Answer report(const RemotingCall& call);
    Answer post(const RemotingCall& call);

    DemoData& m_data;
    DemoSettings m_settings;
    Addresses m_addresses;
    ViewerCount m_viewers;
};

} // namespace devservice::demo
