#pragma once
// A populator whose elements are places a scroll view can glide to (the list populator).
#include <string>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/ui/populators/IUiLocator.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

class UiLocatorContainerPopulator : public UiPopulator {
public:
    // A new dictionary from id to locator; the locators are alive while the call's caller runs.
    virtual Collections::Generic::Dictionary<std::string, IUiLocator*> GetLocators() const = 0;

protected:
    UiLocatorContainerPopulator() = default;
    UiLocatorContainerPopulator(const UiLocatorContainerPopulator& other) = default;
};

}  // namespace Quorvale::Ui
