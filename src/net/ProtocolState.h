/*
 * Names the stages of one connection, from unstarted to closed.
 */
#pragma once

namespace Quivel::DotNetClient {

enum class ProtocolState { start = 1, handshaking = 2, working = 3, closed = 4 };

}  // namespace Quivel::DotNetClient
