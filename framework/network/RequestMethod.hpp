#pragma once
// The HTTP method of a REST request. Commands name it before the REST layer is linked, so it
// lives in its own header; the REST manager reaches it as RestManager::RequestMethod.
#include "engine/lang/enum.hpp"

namespace Quorvale::Networking {

// Sent as the upper-case name (GET, POST, ...).
enum class RequestMethod { Get = 0, Post = 1, Put = 2, Delete = 3, Head = 4, Options = 5, Patch = 6, Merge = 7 };

}  // namespace Quorvale::Networking

SYS_ENUM(Quorvale::Networking::RequestMethod, "Quorvale.Networking.RestManager+RequestMethod", Get, Post, Put, Delete,
         Head, Options, Patch, Merge)
