/*
 * How a host-name lookup stands; ResolveState replaces only Pending.
 */
#pragma once

namespace Quivel::DotNetClient {

enum class ResolveType { Pending = 0, Completed = 1, InvalidHost = 2, Timeout = 3 };

}  // namespace Quivel::DotNetClient
