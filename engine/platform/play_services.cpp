/*
 * Answers the availability check from the current settings and forwards the quit alert to its
 * binding.
 */
#include "engine/platform/play_services.hpp"

#include "engine/core/services/application.hpp"
#include "engine/platform/service_binding.hpp"

namespace engine::playservices {

namespace {
using Binding = platform_detail::ServiceBinding<INativeAlert, RecordingNativeAlert>;
}

// The setting is looked up on each call, with Success as the fallback value.
int IsGooglePlayServicesAvailable() { return Settings::Current().GetInt(StatusSetting, Success); }

INativeAlert& NativeAlert() { return Binding::Get(); }

std::shared_ptr<INativeAlert> SetNativeAlert(std::shared_ptr<INativeAlert> alert) { return Binding::Set(std::move(alert)); }

}  // namespace engine::playservices
