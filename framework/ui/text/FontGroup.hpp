#pragma once
// A group of fonts made for different sizes, in ascending order of each font's own size, that a
// best-fit text chooses from.
#include "engine/ui/font.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"

#include <memory>
#include <vector>

namespace Quorvale::Ui {

class FontGroup : public KilnScriptableObject {
public:
    using FontPtr = std::shared_ptr<engine::ui::Font>;

    // Authored, ascending by fontSize().
    std::vector<FontPtr> fontsBySize;

    // Null for an empty group.
    FontPtr smallestFont() const { return fontsBySize.empty() ? nullptr : fontsBySize.front(); }
    FontPtr largestFont() const { return fontsBySize.empty() ? nullptr : fontsBySize.back(); }
    Collections::Generic::EnumerableWrapper<FontPtr> fonts() const {
        return Collections::Generic::EnumerableWrapper<FontPtr>(fontsBySize);
    }

    // The smallest font whose own size is at least fontSize, else the largest font (null for an
    // empty group).
    FontPtr GetBestFontForSize(int fontSize) const;

protected:
    FontGroup() = default;
    friend class KilnScriptableObject;
};

}  // namespace Quorvale::Ui
