#pragma once
// What a command's sender reports back: the status as a whole number and the server's error
// code (the reply header "EC"), both for real replies and for locally emulated ones.
#include <optional>
#include <string>

namespace Quorvale::Networking {

class ITransportRequest {
public:
    virtual ~ITransportRequest() = default;
};

class ITransportResponse {
public:
    virtual ~ITransportResponse() = default;
    virtual int StatusCodeValue() const = 0;
    // Null when the reply carried no error code.
    virtual std::optional<std::string> ErrorCode() const = 0;
};

}  // namespace Quorvale::Networking
