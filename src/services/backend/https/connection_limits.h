#pragma once

namespace httplib {
class SSLServer;
}

namespace tavix::services {

/// The HTTP library gives a connection a thread for as long as it keeps sending, and reads headers of any length.
/// This bounds what one connection may send, how long it may take, and how many threads one peer may hold.
void LimitConnections(httplib::SSLServer& server);

}  // namespace tavix::services
