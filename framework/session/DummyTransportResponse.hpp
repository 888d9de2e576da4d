/*
 * Holds an answer's status and optional error code in memory and gives them out through
 * ITransportResponse. Nothing is checked or derived: LocalSessionManager::Deliver looks at the
 * status alone, so an error code beside status 200 still counts as success. The subclass adds
 * headers, which are given at construction and have no setter, while the status and error code can
 * be replaced later.
 */
#pragma once
// Transport outcomes made on the device (the emulated server's answers).
#include <optional>
#include <string>
#include <utility>

#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/session/ISession.hpp"

namespace Quorvale::Networking {

class DummyTransportResponse : public ITransportResponse {
public:
    // Leaves the error code as nullopt, which a reader can tell apart from an empty string.
    explicit DummyTransportResponse(int statusCode) : statusCode_(statusCode) {}
    DummyTransportResponse(int statusCode, std::optional<std::string> errorCode)
        : statusCode_(statusCode), errorCode_(std::move(errorCode)) {}

    int StatusCodeValue() const override { return statusCode_; }
    void SetStatusCodeValue(int value) { statusCode_ = value; }
    std::optional<std::string> ErrorCode() const override { return errorCode_; }
    void SetErrorCode(std::optional<std::string> value) { errorCode_ = std::move(value); }

private:
    int statusCode_;
    std::optional<std::string> errorCode_;
};

class DummyHttpResponse : public DummyTransportResponse {
public:
    using HeaderMap = Collections::Generic::Dictionary<std::string, sys::Any>;

    explicit DummyHttpResponse(int statusCode) : DummyTransportResponse(statusCode) {}
    DummyHttpResponse(int statusCode, std::optional<std::string> errorCode)
        : DummyTransportResponse(statusCode, std::move(errorCode)) {}
    DummyHttpResponse(int statusCode, std::optional<std::string> errorCode, HeaderMap headers)
        : DummyTransportResponse(statusCode, std::move(errorCode)), headers_(std::move(headers)) {}

    const HeaderMap& Headers() const noexcept { return headers_; }

private:
    HeaderMap headers_;
};

}  // namespace Quorvale::Networking
