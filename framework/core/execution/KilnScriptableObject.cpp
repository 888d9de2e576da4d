/*
 * Gives shared data objects update registration and executors through a wrapper that lives from
 * OnEnable until OnDisable, Dispose or destruction. All of these end it through DisposeWrapper.
 * With no wrapper, registering, unregistering and asking for the executors raise a null-reference
 * error, while IsRegisteredForUpdate answers false.
 */
#include "framework/core/execution/KilnScriptableObject.hpp"

#include <typeinfo>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/ObjectWrapper.hpp"

namespace Quorvale {

namespace {
[[noreturn]] void BaseUpdateCalled() {
    throw sys::InvalidOperationException("Don't call down to this base method - it's not necessary.");
}
}  // namespace

KilnScriptableObject::KilnScriptableObject() = default;

KilnScriptableObject::~KilnScriptableObject() {
    try {
        // Calls the non-virtual helper, since the derived part is already destroyed here and an
        // override of Dispose would not be reached.
        DisposeWrapper();
    } catch (...) {
        engine::ReportException("Quorvale.KilnScriptableObject destructor", std::current_exception());
    }
}

AsyncExecutorCollection& KilnScriptableObject::AsynchronousExecutors() {
    if (!wrapper) throw sys::NullReferenceException();
    return wrapper->AsynchronousExecutors();
}

bool KilnScriptableObject::IsRegisteredForUpdate(Execution::UpdateType updateType) const {
    return wrapper && wrapper->IsRegisteredForUpdate(updateType);
}

void KilnScriptableObject::RegisterForUpdate(Execution::UpdateType updateType) {
    if (!wrapper) throw sys::NullReferenceException();
    wrapper->RegisterForUpdate(updateType, this);
}

void KilnScriptableObject::UnregisterForUpdate(Execution::UpdateType updateType) {
    if (!wrapper) throw sys::NullReferenceException();
    wrapper->UnregisterForUpdate(updateType);
}

Execution::UpdateState KilnScriptableObject::OnUpdate() { BaseUpdateCalled(); }
Execution::UpdateState KilnScriptableObject::OnLateUpdate() { BaseUpdateCalled(); }
Execution::UpdateState KilnScriptableObject::OnFixedUpdate() { BaseUpdateCalled(); }

void KilnScriptableObject::Dispose() { DisposeWrapper(); }

std::string KilnScriptableObject::ToString() const {
    const std::string name = engine::detail::TypeName(typeid(*this));
    // For a name such as "Quorvale::UpdateCollection" the last "::" is at 8, so copying starts at
    // 10 and the text is "[UpdateCollection]". A name without "::" is copied whole.
    const std::size_t cut = name.rfind("::");
    std::string text(1, '[');
    text.append(name, cut == std::string::npos ? 0 : cut + 2);
    text.push_back(']');
    return text;
}

void KilnScriptableObject::OnEnable() {
    // Enabling twice without a disable first ends the registrations made through the old wrapper.
    DisposeWrapper();
    wrapper = std::make_unique<KilnWrapper::ObjectWrapper<KilnScriptableObject>>(this);
}

void KilnScriptableObject::OnDisable() { DisposeWrapper(); }

void KilnScriptableObject::DisposeWrapper() {
    if (!wrapper) return;
    // Emptying the member first makes a nested or repeated call return at once.
    auto ending = std::move(wrapper);
    ending->Dispose();
}

}  // namespace Quorvale
