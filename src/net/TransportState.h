/*
 * Which part of a package Transporter awaits next, or closed.
 */
#pragma once

namespace Quivel::DotNetClient {

enum class TransportState { readHead = 1, readBody = 2, closed = 3 };

}  // namespace Quivel::DotNetClient
